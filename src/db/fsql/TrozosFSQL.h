#pragma once
// Cuts a translation into the pieces FSQL_QUERY stores. Readers join the
// pieces with one blank each, so a cut may only fall on a blank that lies
// between tokens (outside every quoted literal or identifier); that blank is
// dropped from the pieces and restored by the join.

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kLongitudTrozo = 4000;

// Fills trozos (each non-empty, at most `maximo` bytes) and returns true, or
// returns false when some stretch between cuttable blanks is longer than
// `maximo`. Never cuts inside a multi-byte character, since it cuts at blanks.
bool PartirEnTrozos(const std::string& sql, std::size_t maximo, std::vector<std::string>* trozos);
