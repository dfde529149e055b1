// What the codes of a data segment name: the system (ST), the command (CN) and the monitored
// pollutants and parameters of the CP area (a21026 in a21026-Rtd), as the standard's tables name
// them, in Chinese as the tables have it and in English. One table for every front end, so that
// hj212crc, the web page and the receiver show the same names.
//
// A code has a name only where two independent documents show it with the same meaning
// (docs/codes.md lists the documents read). A code outside the table, or a packet of an edition
// whose tables are not held, has none: it is shown as it stands, and nothing is guessed.
#ifndef HJ212_CODE_NAMES_H_
#define HJ212_CODE_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Hj212CodeKind {
  kSystem,     // ST
  kCommand,    // CN
  kPollutant,  // a CP entry's code: a pollutant or a monitored parameter
};

struct Hj212CodeName {
  std::string_view code;  // as on the wire: "32", "2011", "a21026"
  const char* chinese;    // as the standard's table has it
  const char* english;    // the key of its translation in the translators' catalog too
};

// The name of `code` for a packet whose Flag gives `version` (Hj212Flag::version(): 1 for
// HJ 212-2017), or null. Only the 2017 tables are held: the 2005 edition numbered pollutants
// otherwise (B02, 011), and the 2025 edition's tables are not quoted by the documents read.
const Hj212CodeName* Hj212FindCodeName(Hj212CodeKind kind, std::uint32_t version,
                                       std::string_view code);

// Every name of one kind, in the order of its code: for a front end that translates the names
// itself (the web page) and for the test that holds the translators' catalog to the table.
struct Hj212CodeNames {
  const Hj212CodeName* names;
  std::size_t count;
};
Hj212CodeNames Hj212AllCodeNames(Hj212CodeKind kind);

#endif  // HJ212_CODE_NAMES_H_
