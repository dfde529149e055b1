#include "options.h"

#include <string_view>

namespace {

// The options as written, before they are checked against each other.
struct Given {
  bool check = false, explain = false, frame = false, help = false, version = false;
  bool encoding_given = false;
  std::string encoding;
  bool jobs_given = false;
  std::string jobs;
};

// The threads that -j asks for, or 0 if the text is not a number from 1 to kMaxJobs.
unsigned Jobs(const std::string& text) {
  if (text.empty() || text.size() > 2) return 0;
  unsigned jobs = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    jobs = jobs * 10 + static_cast<unsigned>(c - '0');
  }
  return jobs <= kMaxJobs ? jobs : 0;
}

bool TakesValue(std::string_view name) {
  return name == "--string" || name == "--hex" || name == "--encoding" || name == "--jobs";
}

bool IsKnown(std::string_view name) {
  for (const char* known : {"--check", "--explain", "--frame", "--verbose", "--status", "--strict",
                            "--json", "--show-password", "--help", "--version"}) {
    if (name == known) return true;
  }
  return TakesValue(name);
}

std::string Canonical(std::string_view name) {
  if (name == "-s") return "--string";
  if (name == "-x") return "--hex";
  if (name == "-j") return "--jobs";
  return std::string(name);
}

// Records one known option with its value, if it takes one.
void Apply(const std::string& name, const std::string& value, Given& given, Options& options) {
  if (name == "--string" || name == "--hex") {
    options.literals.push_back({name == "--hex", value});
  } else if (name == "--jobs") {
    given.jobs_given = true;
    given.jobs = value;
  } else if (name == "--encoding") {
    given.encoding_given = true;
    given.encoding = value;
  } else if (name == "--check") {
    given.check = true;
  } else if (name == "--explain") {
    given.explain = true;
  } else if (name == "--frame") {
    given.frame = true;
  } else if (name == "--json") {
    options.json = true;
  } else if (name == "--show-password") {
    options.show_password = true;
  } else if (name == "--verbose") {
    options.verbose = true;
  } else if (name == "--status") {
    options.status = true;
  } else if (name == "--strict") {
    options.strict = true;
  } else if (name == "--help") {
    given.help = true;
  } else if (name == "--version") {
    given.version = true;
  }
}

// The combinations that make no sense, once everything has been read.
std::string Combine(const Given& given, Options& options) {
  if (given.help) {
    options.mode = Mode::kHelp;
    return "";
  }
  if (given.version) {
    options.mode = Mode::kVersion;
    return "";
  }
  if (given.check + given.explain + given.frame > 1) {
    return "only one of --check, --explain and --frame can be given";
  }
  if (given.check) options.mode = Mode::kCheck;
  if (given.explain) options.mode = Mode::kExplain;
  if (given.frame) options.mode = Mode::kFrame;
  const bool reads_packets = options.mode == Mode::kCheck || options.mode == Mode::kExplain;
  for (const auto& [set, name] :
       {std::pair{options.json, "--json"}, {options.show_password, "--show-password"}}) {
    if (set && !reads_packets) return std::string(name) + " applies to --check and --explain only";
  }
  if (options.mode != Mode::kCheck) {
    for (const auto& [set, name] : {std::pair{options.verbose, "--verbose"},
                                    {options.status, "--status"},
                                    {options.strict, "--strict"}}) {
      if (set) return std::string(name) + " applies to --check only";
    }
  }
  if (options.verbose && options.status) return "--verbose and --status cannot be combined";
  if (given.jobs_given) {
    if (options.mode != Mode::kCheck) return "-j applies to --check only";
    options.jobs = Jobs(given.jobs);
    if (options.jobs == 0) {
      return "-j takes a number of threads from 1 to " + std::to_string(kMaxJobs);
    }
  }
  if (!options.literals.empty()) {
    if (options.mode != Mode::kCompute)
      return "-s and -x cannot be combined with --check, --explain or --frame";
    if (!options.files.empty()) return "-s and -x cannot be combined with files";
  }
  if (given.encoding_given) {
    const auto encoding = TextEncodingNamed(given.encoding);
    if (!encoding) return "unknown encoding '" + given.encoding + "' (utf-8, gbk or cp936)";
    bool any_text = options.mode == Mode::kExplain;
    for (const Literal& literal : options.literals) any_text = any_text || !literal.hex;
    if (!any_text) {
      return "--encoding applies to -s and --explain only; files and -x are bytes as they are";
    }
    options.encoding = *encoding;
  }
  return "";
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Given given;
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_end || argument == "-" || argument.empty() || argument[0] != '-') {
      parsed.options.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_end = true;
      continue;
    }
    std::string name;
    std::string value;
    bool has_value = false;
    if (argument[1] == '-') {  // --name or --name=value
      const std::size_t equals = argument.find('=');
      name = argument.substr(0, equals);
      has_value = equals != std::string::npos;
      if (has_value) value = argument.substr(equals + 1);
    } else {  // -s TEXT, -sTEXT
      name = Canonical(argument.substr(0, 2));
      has_value = argument.size() > 2;
      if (has_value) value = argument.substr(2);
      if (!TakesValue(name)) {
        parsed.error = "unknown option '" + argument.substr(0, 2) + "'";
        return parsed;
      }
    }
    if (!IsKnown(name)) {
      parsed.error = "unknown option '" + name + "'";
      return parsed;
    }
    if (TakesValue(name) && !has_value) {
      if (i + 1 == arguments.size()) {
        parsed.error = "option '" + name + "' needs a value";
        return parsed;
      }
      value = arguments[++i];
    } else if (!TakesValue(name) && has_value) {
      parsed.error = "option '" + name + "' takes no value";
      return parsed;
    }
    Apply(name, value, given, parsed.options);
  }
  parsed.error = Combine(given, parsed.options);
  return parsed;
}
