/*
 * Checks shared helpers: printf-style formatting into a string of any length, written the same
 * under any process locale; CRC-32 and SHA-256 digests against fixed values; and the resolution of
 * settings and database paths against the program folder. Each test stands alone. Tests that
 * change the locale or the program folder set it back before they end.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/checksum.h"
#include "common/program_folder.h"

namespace kavelo {
namespace {

// A 200000-character argument shows the result is not cut to a fixed buffer, and the 2-character
// difference is the added brackets. A literal "%%" and an empty argument must also come out
// exactly.
TEST(FormatText, GrowsBeyondAnyFixedBuffer) {
    const std::string long_text(200'000, 'x');
    const std::string out = FormatText("<%s>", long_text.c_str());
    ASSERT_EQ(out.size(), long_text.size() + 2);
    EXPECT_EQ(out.front(), '<');
    EXPECT_EQ(out.back(), '>');
    EXPECT_EQ(FormatText("%d%%", 5), "5%");
    EXPECT_EQ(FormatText("%s", ""), "");
}

// Under a German locale, plain printf would write a decimal comma, so a point here shows that
// FormatText does not use the process locale. The test skips when the locale is missing and puts
// the saved one back afterwards.
TEST(FormatText, WritesNumbersWithoutTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not installed (scripts/setup makes it)";
    EXPECT_EQ(FormatText("%f", 3.5), "3.500000");
    EXPECT_EQ(FormatText("%.2f", 1234.5), "1234.50");
    std::setlocale(LC_ALL, saved.c_str());
}

// The expected digests are fixed reference values. The empty input must still give a full
// 64-character hex digest, and a CRC of 0.
TEST(Checksums, MatchKnownValues) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("").size(), 64u);
}

// A leading "~", and database names that are bare or relative, resolve against the program folder.
// Absolute paths and ":memory:" pass through unchanged. An empty override brings back the real
// folder.
TEST(ProgramFolder, ResolvesTildeAndRelativeDatabaseNames) {
    const auto real = ProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(real / "kavelo_core_tests"));
    OverrideProgramFolder("/opt/kavelo");
    EXPECT_EQ(ResolveProgramPath("~Kavelo Settings.settings"), "/opt/kavelo/Kavelo Settings.settings");
    EXPECT_EQ(ResolveProgramPath("/tmp/x.db3"), "/tmp/x.db3");
    EXPECT_EQ(ResolveDatabaseFileName("DemoDB Deutsch.db3"), "/opt/kavelo/DemoDB Deutsch.db3");
    EXPECT_EQ(ResolveDatabaseFileName("sub/x.db3"), "/opt/kavelo/sub/x.db3");
    EXPECT_EQ(ResolveDatabaseFileName("/data/x.db3"), "/data/x.db3");
    EXPECT_EQ(ResolveDatabaseFileName(":memory:"), ":memory:");
    OverrideProgramFolder({});
    EXPECT_EQ(ProgramFolder(), real);
}

}  // namespace
}  // namespace kavelo
