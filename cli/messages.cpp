#include "messages.h"

namespace {

Hj212Translation used = nullptr;

}  // namespace

void UseLanguage(Hj212Translation translation) { used = translation; }

Hj212Translation UsedLanguage() { return used; }

const char* Translated(const char* english) { return used != nullptr ? used(english) : english; }

std::string TranslatedFormat(const char* english, std::initializer_list<std::string_view> values) {
  return Hj212FillIn(Translated(english), values);
}
