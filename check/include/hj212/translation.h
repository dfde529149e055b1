// The texts a person reads, in the user's language. Each is written in English, which is also its
// key in the translators' catalog (po/zh_CN.po), and passes through Hj212Text or Hj212Format on
// its way out; the front end installs the lookup of its catalog once, before it makes any text.
// Without one, or for a text the catalog lacks, the English stands. Texts for programs (fault
// and rule names, JSON keys) never pass through here.
//
// A text with values in it is one pattern, "declared length {1}, found {2}", so that a language
// may put them in another order and the translator sees the whole sentence.
#ifndef HJ212_TRANSLATION_H_
#define HJ212_TRANSLATION_H_

#include <initializer_list>
#include <string>
#include <string_view>

// Returns the translation of `english`, or `english` itself; what it returns lives as long as
// the program.
using Hj212Translation = const char* (*)(const char* english);

// Installs `translation` for every text made from now on; null gives English. Set it before
// any thread makes texts.
void Hj212SetTranslation(Hj212Translation translation);

const char* Hj212Text(const char* english);

// Marks a text that is translated where it is used rather than where it stands, as a table's.
constexpr const char* Hj212TextLater(const char* english) { return english; }

// `pattern` with each {N} replaced by values[N - 1], as it stands, without translating it.
// Braces around anything else stay as they are.
std::string Hj212FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// Hj212FillIn of the translation of `english`.
std::string Hj212Format(const char* english, std::initializer_list<std::string_view> values);

#endif  // HJ212_TRANSLATION_H_
