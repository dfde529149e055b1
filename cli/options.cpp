#include "options.h"

#include <optional>
#include <string_view>

#include "messages.h"

namespace {

// The options as written, before they are checked against each other.
struct Given {
  bool check = false, explain = false, frame = false, help = false, version = false;
  std::optional<std::string> encoding;
  std::optional<std::string> jobs;
  ListeningGiven listening;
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

// What one option records: its value, or nothing for an option that takes none. Some things
// are settled by one option alone and go straight into Options; the rest wait for Combine.
using Effect = void (*)(const std::string& value, Given& given, Options& options);

template <bool Given::*kFlag>
void SetGiven(const std::string&, Given& given, Options&) {
  given.*kFlag = true;
}

template <bool Options::*kFlag>
void SetOption(const std::string&, Given&, Options& options) {
  options.*kFlag = true;
}

template <std::optional<std::string> Given::*kValue>
void KeepValue(const std::string& value, Given& given, Options&) {
  given.*kValue = value;
}

template <std::optional<std::string> ListeningGiven::*kValue>
void KeepListening(const std::string& value, Given& given, Options&) {
  given.listening.*kValue = value;
}

template <bool ListeningGiven::*kFlag>
void SetListening(const std::string&, Given& given, Options&) {
  given.listening.*kFlag = true;
}

void AddText(const std::string& text, Given&, Options& options) {
  options.literals.push_back({false, text});
}

void AddHex(const std::string& hex, Given&, Options& options) {
  options.literals.push_back({true, hex});
}

enum Takes { kNoValue, kValue };

struct KnownOption {
  std::string_view long_form;   // the name a value error gives, whichever form was written
  std::string_view short_form;  // empty when there is none
  Takes takes;
  Effect effect;
};

// Every option, once: what is known, which take a value, the short forms and what each records
// all come from here, so an option cannot be known to one of them and missing from another.
constexpr KnownOption kKnownOptions[] = {
    {"--check", "", kNoValue, SetGiven<&Given::check>},
    {"--explain", "", kNoValue, SetGiven<&Given::explain>},
    {"--frame", "", kNoValue, SetGiven<&Given::frame>},
    {"--verbose", "", kNoValue, SetOption<&Options::verbose>},
    {"--status", "", kNoValue, SetOption<&Options::status>},
    {"--strict", "", kNoValue, SetOption<&Options::strict>},
    {"--json", "", kNoValue, SetOption<&Options::json>},
    {"--show-password", "", kNoValue, SetOption<&Options::show_password>},
    {"--help", "", kNoValue, SetGiven<&Given::help>},
    {"--version", "", kNoValue, SetGiven<&Given::version>},
    {"--string", "-s", kValue, AddText},
    {"--hex", "-x", kValue, AddHex},
    {"--encoding", "", kValue, KeepValue<&Given::encoding>},
    {"--jobs", "-j", kValue, KeepValue<&Given::jobs>},
    {"--listen", "", kValue, KeepListening<&ListeningGiven::listen>},
    {"--forward", "", kValue, KeepListening<&ListeningGiven::forward>},
    {"--reply", "", kNoValue, SetListening<&ListeningGiven::reply>},
    {"--max-connections", "", kValue, KeepListening<&ListeningGiven::max_connections>},
    {"--idle-timeout", "", kValue, KeepListening<&ListeningGiven::idle_timeout>},
};

// A written name can match only one form: a long one starts with "--", a short one does not,
// and no written name is empty.
const KnownOption* Known(std::string_view name) {
  for (const KnownOption& option : kKnownOptions) {
    if (name == option.long_form || name == option.short_form) return &option;
  }
  return nullptr;
}

// One option argument split into its name and the value written with it: --name=value,
// -sTEXT. A short name is one letter, so whatever follows it is the value.
struct Written {
  std::string name;
  std::optional<std::string> value;
};

Written Split(const std::string& argument) {
  if (argument[1] == '-') {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
  }
  if (argument.size() == 2) return {argument, std::nullopt};
  return {argument.substr(0, 2), argument.substr(2)};
}

// Reads the option at arguments[i], and takes the next argument as its value when it needs one
// not written with it, leaving i on the last argument used. Gives the error, if any.
std::string ReadOption(const std::vector<std::string>& arguments, std::size_t& i, Given& given,
                       Options& options) {
  Written written = Split(arguments[i]);
  const KnownOption* option = Known(written.name);
  if (option == nullptr) return TranslatedFormat("unknown option '{1}'", {written.name});
  const std::string name(option->long_form);
  if (option->takes == kValue && !written.value) {
    if (i + 1 == arguments.size()) return TranslatedFormat("option '{1}' needs a value", {name});
    written.value = arguments[++i];
  } else if (option->takes == kNoValue && written.value) {
    return TranslatedFormat("option '{1}' takes no value", {name});
  }
  option->effect(written.value.value_or(""), given, options);
  return "";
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
    return Translated("only one of --check, --explain and --frame can be given");
  }
  if (given.check) options.mode = Mode::kCheck;
  if (given.explain) options.mode = Mode::kExplain;
  if (given.listening.listen && options.mode == Mode::kCompute) options.mode = Mode::kCheck;
  if (given.frame) options.mode = Mode::kFrame;
  const bool reads_packets = options.mode == Mode::kCheck || options.mode == Mode::kExplain;
  for (const auto& [set, name] :
       {std::pair{options.json, "--json"}, {options.show_password, "--show-password"}}) {
    if (set && !reads_packets) {
      return TranslatedFormat("{1} applies to --check and --explain only", {name});
    }
  }
  if (options.mode != Mode::kCheck) {
    for (const auto& [set, name] : {std::pair{options.verbose, "--verbose"},
                                    {options.status, "--status"},
                                    {options.strict, "--strict"}}) {
      if (set) return TranslatedFormat("{1} applies to --check only", {name});
    }
  }
  if (options.verbose && options.status) {
    return Translated("--verbose and --status cannot be combined");
  }
  if (given.jobs) {
    if (options.mode != Mode::kCheck)
      return TranslatedFormat("{1} applies to --check only", {"-j"});
    options.jobs = Jobs(*given.jobs);
    if (options.jobs == 0) {
      return TranslatedFormat("-j takes a number of threads from 1 to {1}",
                              {std::to_string(kMaxJobs)});
    }
  }
  const bool other_input = given.frame || !options.files.empty() || !options.literals.empty() ||
                           given.jobs || options.status;
  const std::string listening = CombineListening(given.listening, other_input, options.listening);
  if (!listening.empty()) return listening;
  if (!options.literals.empty()) {
    if (options.mode != Mode::kCompute)
      return Translated("-s and -x cannot be combined with --check, --explain or --frame");
    if (!options.files.empty()) return Translated("-s and -x cannot be combined with files");
  }
  if (given.encoding) {
    const auto encoding = TextEncodingNamed(*given.encoding);
    if (!encoding) {
      return TranslatedFormat("unknown encoding '{1}' (utf-8, gbk or cp936)", {*given.encoding});
    }
    bool any_text = options.mode == Mode::kExplain;
    for (const Literal& literal : options.literals) any_text = any_text || !literal.hex;
    if (!any_text) {
      return Translated(
          "--encoding applies to -s and --explain only; files and -x are bytes as they are");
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
    parsed.error = ReadOption(arguments, i, given, parsed.options);
    if (!parsed.error.empty()) return parsed;
  }
  parsed.error = Combine(given, parsed.options);
  return parsed;
}
