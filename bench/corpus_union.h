// Real query text of a chosen size: the corpus queries joined with UNION ALL, as often as
// it takes.
#pragma once

#include <cstddef>
#include <string>

namespace corvane::bench {

// The corpus queries (tests/common/corpus.h) that build alone with the default options and
// name no variable, each without its closing semicolon, joined with UNION ALL on lines of
// their own, over and over, until the text is at least `bytes` long. Empty when there is
// no corpus.
std::string CorpusUnionQuery(std::size_t bytes);

}  // namespace corvane::bench
