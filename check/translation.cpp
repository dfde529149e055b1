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

std::string Hj212FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  text.reserve(pattern.size() + 16 * values.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    if (close == i + 2 && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        text += values.begin()[n];
        i = close;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::string Hj212Format(const char* english, std::initializer_list<std::string_view> values) {
  return Hj212FillIn(Hj212Text(english), values);
}
