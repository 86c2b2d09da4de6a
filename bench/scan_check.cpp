// corvane-scan-check: holds the SQL string builder's fast scan to its byte-by-byte
// reference beside the benchmark: on every corpus query (CORVANE_CORPUS_DIR, else the
// shared corpus this program was built knowing), with LF and with CR LF line ends, and
// on the benchmark's synthetic queries. Prints how many texts agree, or the first one
// that does not (exit status 1).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "corpus.h"
#include "crlf_text.h"
#include "sql_scan_result.h"
#include "synthetic_sql.h"

int main() {
    using namespace corvane;
    std::vector<std::pair<std::string, std::string>> texts;  // name, SQL
    for (const auto& path : testing::CorpusQueries()) {
        const std::string lf = testing::ReadQuery(path);
        texts.emplace_back(path.filename().string(), lf);
        texts.emplace_back(path.filename().string() + " with CR LF", testing::LfToCrLf(lf));
    }
    if (texts.empty()) {
        std::fputs("corvane-scan-check: no corpus queries found\n", stderr);
        return 1;
    }
    for (const int placeholders : {0, 255}) {
        texts.emplace_back("synthetic 1 MiB, " + std::to_string(placeholders) + " placeholders",
                           bench::SynthesiseQuery(std::size_t{1} << 20, placeholders));
    }
    for (const auto& [name, sql] : texts) {
        if (!testing::FastScanAgrees(sql)) {
            std::fprintf(stderr, "corvane-scan-check: the fast scan differs on %s\n", name.c_str());
            return 1;
        }
    }
    std::printf("fast and reference scans agree on %zu texts\n", texts.size());
    return 0;
}
