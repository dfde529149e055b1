#include "hj212/translation.h"

#include <atomic>

namespace {

// Atomic only so that a reading thread never races a writer in a test; the program sets it once.
std::atomic<Hj212Translation> installed{nullptr};

}  // namespace

void Hj212SetTranslation(Hj212Translation translation) {
  installed.store(translation, std::memory_order_relaxed);
}

const char* Hj212Text(const char* english) {
  const Hj212Translation translation = installed.load(std::memory_order_relaxed);
  return translation != nullptr ? translation(english) : english;
}

// Copied in runs between the values: each line of a log full of warnings has its text made here.
std::string Hj212FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  text.reserve(pattern.size() + 16 * values.size());
  std::size_t copied = 0;  // the bytes of `pattern` before this are in `text`
  for (std::size_t open = pattern.find('{'); open != std::string_view::npos;
       open = pattern.find('{', open + 1)) {
    if (open + 2 >= pattern.size() || pattern[open + 2] != '}') continue;
    const char digit = pattern[open + 1];
    const auto n = static_cast<std::size_t>(digit - '1');
    if (digit < '1' || digit > '9' || n >= values.size()) continue;
    text.append(pattern.substr(copied, open - copied));
    text.append(values.begin()[n]);
    copied = open + 3;
  }
  text.append(pattern.substr(copied));
  return text;
}

std::string Hj212Format(const char* english, std::initializer_list<std::string_view> values) {
  return Hj212FillIn(Hj212Text(english), values);
}
