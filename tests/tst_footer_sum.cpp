/*
 * Checks how grid footers add up a column and turn the result into text, from the single addition
 * up to whole footers. FooterSum::add is tested first, on a 64-bit total counted in
 * ten-thousandths. GridFooter::texts follows with the text for the screen, and FooterSums then
 * runs the same columns under the screen, print and export rules. Totals start anew in each data
 * row, so the rows do not depend on their order.
 */
#include "MemoryTable.h"
#include "common/AppError.h"
#include "output/FooterSum.h"
#include "output/FooterSums.h"
#include "output/GridFooter.h"

#include <QtTest>

#include <limits>

class TestFooterSum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A value that cannot be counted must leave the total as it was, and the values after it must
    // still be added.
    void add_values_sumOfTheCountableOnes_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("sum");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // 1000 and 2000 ten-thousandths make 3000, which reads back as 0.3 without the binary
        // error of the plain double sum.
        QTest::newRow("tenths exact") << QList<double>{0.1, 0.2} << 0.3;
        QTest::newRow("NaN left out") << QList<double>{12.5, nan, 1} << 13.5;
        QTest::newRow("infinity left out") << QList<double>{360, inf} << 360.0;
        QTest::newRow("minus infinity left out") << QList<double>{-inf, 2.25} << 2.25;
        QTest::newRow("beyond the range left out") << QList<double>{1e300, 7} << 7.0;
        // 9e14 is 9e18 ten-thousandths, just under the 64-bit limit of about 9.22e18. The second
        // would reach 1.8e19 and is left out; the final 1 still fits.
        QTest::newRow("sum would leave the range") << QList<double>{9e14, 9e14, 1} << 9e14 + 1;
    }
    void add_values_sumOfTheCountableOnes()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, sum);
        // The total is counted in ten-thousandths. add() returns the new total, so its result has
        // to be assigned back, and value() turns it into a double.
        std::int64_t acc = 0;
        for (const double v : values)
            acc = FooterSum::add(acc, v);
        QCOMPARE(FooterSum::value(acc), sum);
    }

    // Print and export: each addition is rounded to the nearest ten-thousandth
    // of the double it makes (ties to even), never cut off: 0.57 is
    // 5699.999999999999 ten-thousandths as a double and must count 5700.
    void add_nearHalves_roundedNotTruncated_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<qint64>("tenThousandths");
        QTest::newRow("0.57") << QList<double>{0.57} << qint64(5700);
        QTest::newRow("-0.57") << QList<double>{-0.57} << qint64(-5700);
        // 200/12 is about 166666.67 ten-thousandths: rounding gives 166667 where cutting off would
        // give 166666. The next row mirrors this below zero.
        QTest::newRow("200/12 rounds up") << QList<double>{200.0 / 12} << qint64(166667);
        QTest::newRow("-200/12 rounds away") << QList<double>{-200.0 / 12} << qint64(-166667);
        QTest::newRow("just below a half") << QList<double>{0.00004999} << qint64(0);
        QTest::newRow("just above a half") << QList<double>{0.00005001} << qint64(1);
        // 12.5 ten-thousandths go down to 12 and, in the next row, 13.5 go up to 14: a tie takes
        // the even neighbour, not a fixed direction.
        QTest::newRow("tie to even, down") << QList<double>{0.00125} << qint64(12);
        QTest::newRow("tie to even, up") << QList<double>{0.00135} << qint64(14);
        QTest::newRow("tie at zero") << QList<double>{0.00005} << qint64(0);
        // 20001.5 goes to the even 20002.
        QTest::newRow("tie in a larger sum") << QList<double>{2.00015} << qint64(20002);
        QTest::newRow("negative tie to even") << QList<double>{-0.00125} << qint64(-12);
        // Three times 5700 is 17100; cutting off at each step would give 3 × 5699 = 17097.
        QTest::newRow("each addition rounded") << QList<double>{0.57, 0.57, 0.57} << qint64(17100);
        // The rounding adds up: 12 × 166667 = 2000004, so the total is 200.0004 and not 200.
        QTest::newRow("twelve twelfths") << QList<double>(12, 200.0 / 12) << qint64(2000004);
    }
    void add_nearHalves_roundedNotTruncated()
    {
        QFETCH(QList<double>, values);
        QFETCH(qint64, tenThousandths);
        std::int64_t acc = 0;
        for (const double v : values)
            acc = FooterSum::add(acc, v);
        // The whole number is compared exactly, whereas QCOMPARE allows doubles a small tolerance.
        // The cast is there because QCOMPARE wants both sides of one type, and std::int64_t and
        // qint64 can be different ones.
        QCOMPARE(qint64(acc), tenThousandths);
        QCOMPARE(FooterSum::value(acc), double(tenThousandths) / 10000.0);
    }

    // The screen: the plain sum in general format, 15 significant digits,
    // rounded at the last one, never cut off.
    void texts_nearHalves_fifteenDigitsRounded_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0.57") << QList<double>{0.57} << "0.57";
        QTest::newRow("-0.57") << QList<double>{-0.57} << "-0.57";
        // Two digits before the point leave thirteen after it, the last one rounded up to 7.
        QTest::newRow("200/12") << QList<double>{200.0 / 12} << "16.6666666666667";
        QTest::newRow("-200/12") << QList<double>{-200.0 / 12} << "-16.6666666666667";
        QTest::newRow("2/3 rounds up") << QList<double>{2.0 / 3} << "0.666666666666667";
        QTest::newRow("0.1 + 0.2") << QList<double>{0.1, 0.2} << "0.3";
        // 1e14 + x is exact in a double for these x: the last digit is a true
        // choice. A tie goes away from zero, as a reader rounds by hand.
        QTest::newRow("just below a half") << QList<double>{1e14 + 0.4375} << "100000000000000";
        // 1e14 already has 15 digits, so the half is the first digit dropped. The result ends in 1
        // although the even neighbour ends in 0: the screen treats ties differently from print and
        // export.
        QTest::newRow("a half") << QList<double>{1e14 + 0.5} << "100000000000001";
        QTest::newRow("just above a half") << QList<double>{1e14 + 0.5625} << "100000000000001";
        QTest::newRow("one and a half") << QList<double>{1e14 + 1.5} << "100000000000002";
        QTest::newRow("negative half") << QList<double>{-1e14 - 0.5} << "-100000000000001";
        QTest::newRow("negative, just below a half")
            << QList<double>{-1e14 - 0.4375} << "-100000000000000";
        QTest::newRow("sum to zero") << QList<double>{0.57, -0.57} << "0";
    }
    void texts_nearHalves_fifteenDigitsRounded()
    {
        QFETCH(QList<double>, values);
        QFETCH(QString, shown);
        MemoryTable table({{QStringLiteral("金额"), FieldKind::Float}});
        for (const double v : values)
            table.addRow({v});
        GridColumn sum;
        sum.field = QStringLiteral("金额");
        sum.footer = FooterKind::Sum;
        const QStringList texts = GridFooter::texts({sum}, table);
        QCOMPARE(texts.size(), 1);
        // The footer text uses the decimal point of the system locale, while the data rows are
        // written with a dot. The expected text is adapted so that the test also passes where a
        // comma is usual.
        const QChar point = QLocale::system().decimalPoint().at(0);
        QCOMPARE(texts.first(), QString(shown).replace(QLatin1Char('.'), point));
    }
    // One computation, three rules: the screen sums plainly and shows 15
    // significant digits; print and export round each addition to
    // ten-thousandths. Null values add nothing; a count counts every row.
    void sums_rules_screenPlainPrintAndExportTenThousandths_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<double>("screenValue");
        QTest::addColumn<QString>("screenText");
        QTest::addColumn<double>("printedValue"); // print and export alike
        QTest::addColumn<QString>("printedText");
        QTest::newRow("0.1 + 0.2") << QVariantList{0.1, 0.2} << 0.1 + 0.2 << "0.3" << 0.3 << "0.3";
        QVariantList twelfths;
        // The expected screen value is built by the same twelve additions, so it carries the same
        // binary rounding as the sum under test.
        double plain = 0;
        for (int i = 0; i < 12; ++i) {
            twelfths << 200.0 / 12;
            plain += 200.0 / 12;
        }
        QTest::newRow("twelve twelfths") << twelfths << plain << "200" << 200.0004 << "200.0004";
        // Covers both kinds of null, a QVariant without a type and a null of type double. The sum
        // is 2.5 + 1 = 3.5, yet the count must be 4.
        QTest::newRow("nulls add nothing")
            << QVariantList{2.5, QVariant(), 1, QVariant(QMetaType(QMetaType::Double))} << 3.5
            << "3.5" << 3.5 << "3.5";
        QTest::newRow("no rows") << QVariantList{} << 0.0 << "0" << 0.0 << "0";
    }
    void sums_rules_screenPlainPrintAndExportTenThousandths()
    {
        QFETCH(QVariantList, values);
        QFETCH(double, screenValue);
        QFETCH(QString, screenText);
        QFETCH(double, printedValue);
        QFETCH(QString, printedText);
        MemoryTable table({{QStringLiteral("金额"), FieldKind::Float}});
        for (const QVariant& v : values)
            table.addRow({v});
        // The checks below go by index: 0 is fixed text, 1 a sum, 2 a count, and 3 has a field but
        // is given no footer, so it must yield empty text and 0.
        GridColumns columns(4);
        columns[0].footer = FooterKind::StaticText;
        columns[0].footerText = QStringLiteral("合计");
        columns[1].field = QStringLiteral("金额");
        columns[1].footer = FooterKind::Sum;
        columns[2].field = QStringLiteral("金额");
        columns[2].footer = FooterKind::Count;
        columns[3].field = QStringLiteral("金额");

        FooterSums screen = FooterSums::onScreen(columns);
        screen.addRows(table);
        QCOMPARE(screen.value(1), screenValue);
        // Here the text is compared with a dot as it stands, without the change for the locale
        // that the GridFooter test makes.
        QCOMPARE(screen.text(1), screenText);
        // Print sums page by page, row by row; the export value by value.
        FooterSums print = FooterSums::forPrint(columns);
        for (int r = 0; r < table.rowCount(); ++r)
            print.addRow(table, r);
        FooterSums exported = FooterSums::forExport(columns);
        for (int r = 0; r < table.rowCount(); ++r) {
            exported.add(1, table.value(r, QStringLiteral("金额")));
            // The count column is given a null on purpose: it must go up by one per call, whatever
            // the value.
            exported.add(2, QVariant());
        }
        for (const FooterSums* sums : {&print, &exported}) {
            QCOMPARE(sums->value(1), printedValue);
            QCOMPARE(sums->text(1), printedText);
        }
        const QString count = QString::number(values.size());
        for (const FooterSums* sums : {&screen, &print, &exported}) {
            QCOMPARE(sums->text(0), QStringLiteral("合计"));
            QCOMPARE(sums->value(2), double(values.size()));
            QCOMPARE(sums->text(2), count);
            QCOMPARE(sums->text(3), QString());
            QCOMPARE(sums->value(3), 0.0);
        }
    }

    void sums_uncountableValue_leftOutInPrintRefusedInExport_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("beyond 64 bits") << 1e300;
    }
    void sums_uncountableValue_leftOutInPrintRefusedInExport()
    {
        QFETCH(double, value);
        GridColumns columns(1);
        columns[0].field = QStringLiteral("金额");
        // The title differs from the field name, so the message check below shows that the error
        // names the column by its title.
        columns[0].title = QStringLiteral("金额（元）");
        columns[0].footer = FooterKind::Sum;
        FooterSums print = FooterSums::forPrint(columns);
        // Print skips the bad value and carries on: 12.5 + 1 = 13.5.
        print.add(0, 12.5);
        print.add(0, value);
        print.add(0, 1);
        QCOMPARE(print.text(0), QStringLiteral("13.5"));
        FooterSums exported = FooterSums::forExport(columns);
        exported.add(0, 12.5);
        // Export must throw instead of skipping. QFAIL is reached if add() returns normally, and
        // it ends the test.
        try {
            exported.add(0, value);
            QFAIL("an uncountable value was summed");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Footer sum of \"金额（元）\" out of range"));
        }
        // The refused value must not have touched the total, which still stands at 12.5.
        QCOMPARE(exported.value(0), 12.5);
    }
};

// No widget is created in these tests, so an application object without a GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestFooterSum)
#include "tst_footer_sum.moc"
