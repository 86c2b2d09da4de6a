// Query text of a chosen size, written the way the Access query designer writes it.
#pragma once

#include <cstddef>
#include <string>

namespace corvane::bench {

// SELECT lists, joins, bracketed names, WHERE clauses with AND/OR and quoted values,
// CR LF line ends, one SELECT after another joined by UNION, about `bytes` long.
// `placeholders` criteria (at most 255, the most one build can name) are spread evenly
// through the text, cycling through the five placeholder kinds.
std::string SynthesiseQuery(std::size_t bytes, int placeholders);

// One SELECT whose WHERE compares with one value of about `bytes` bytes, all on one
// line: a query whose code is one SQL line that must be cut into many.
std::string SynthesiseOneLineQuery(std::size_t bytes);

}  // namespace corvane::bench
