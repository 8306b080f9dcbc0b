// Reads arbitrary bytes as a saved query file. Besides crashes, checks that
// whatever was read survives a save: writing the trees, reading the text back
// and writing again gives the same text, and the second read is complete.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "saved/query_file.h"

namespace {

kavelo::CQuickList TreeWithColumns(int count) {
    kavelo::CQuickList tree;
    for (int column = 0; column < count; ++column) tree.AddColumn(-1, "Spalte \"<&>\"", "", 100);
    return tree;
}

kavelo::MainTableTag TagOf(const kavelo::QueryFileLoadResult& result) {
    return {result.IsAdHoc(), result.main_table};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kavelo::CQuickList query_tree = TreeWithColumns(6);
    kavelo::CQuickList filter_tree = TreeWithColumns(4);
    const kavelo::QueryFileLoadResult first = kavelo::ReadQueryFileText(bytes, query_tree, filter_tree);
    if (!first.Loaded()) return 0;

    const std::string written = kavelo::QueryFileText(query_tree, filter_tree, TagOf(first));
    kavelo::CQuickList query_again = TreeWithColumns(6);
    kavelo::CQuickList filter_again = TreeWithColumns(4);
    const kavelo::QueryFileLoadResult second = kavelo::ReadQueryFileText(written, query_again, filter_again);
    if (!second.Loaded() || second.skipped_rows != 0) std::abort();
    if (kavelo::QueryFileText(query_again, filter_again, TagOf(second)) != written) std::abort();
    return 0;
}
