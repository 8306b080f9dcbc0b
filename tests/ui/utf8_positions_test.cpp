// Caret positions between the core's UTF-8 bytes and Qt's UTF-16 positions.

#include <QtTest>

#include "ui/qt_text.h"
#include "ui/utf8_positions.h"

class Utf8PositionsTest : public QObject {
    Q_OBJECT

private slots:
    void bothWays() {
        // ASCII, ö and ß (2 bytes), the euro sign (3 bytes), a clef beyond the basic plane (4 bytes, 2 Qt units).
        const std::string text = "Größe € 𝄞 x";
        QCOMPARE(kavelo::ui::ToQString(text).size(), 12);
        const std::pair<int, size_t> positions[] = {{0, 0},  {1, 1},  {2, 2},   {3, 4},   {4, 6},   {5, 7},
                                                    {6, 8},  {7, 11}, {8, 12},  {10, 16}, {11, 17}, {12, 18}};
        for (const auto& [qt, byte] : positions) {
            QCOMPARE(kavelo::ui::QtPosition(text, byte), qt);
            QCOMPARE(kavelo::ui::Utf8Offset(text, qt), byte);
        }
    }

    void outOfRangeStaysInTheText() {
        QCOMPARE(kavelo::ui::QtPosition("ä", 1), 1);  // inside the character: after it
        QCOMPARE(kavelo::ui::QtPosition("ab", 99), 2);
        QCOMPARE(kavelo::ui::Utf8Offset("äb", 99), size_t{3});
        QCOMPARE(kavelo::ui::Utf8Offset("", 3), size_t{0});
        QCOMPARE(kavelo::ui::Utf8Offset("äb", -1), size_t{0});
    }
};

QTEST_MAIN(Utf8PositionsTest)
#include "utf8_positions_test.moc"
