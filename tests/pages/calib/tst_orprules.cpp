// The ORP calibration's rules: the live reading with its decimals digit, the
// offset write with its refusals, and the read-back check. Frames carry CRCs
// worked out apart from the code under test.
#include "orprules.h"

#include <QtTest>

class TestOrpRules : public QObject
{
    Q_OBJECT
private slots:
    void signedMillivolts_data();
    void signedMillivolts();
    void reading_data();
    void reading();
    void offsetWrite_data();
    void offsetWrite();
    void refusal_data();
    void refusal();
    void held_data();
    void held();
};

void TestOrpRules::signedMillivolts_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("signedValue");
    QTest::newRow("60000 stays positive") << 60000 << 60000;
    QTest::newRow("60001 is negative") << 60001 << -5535;
    QTest::newRow("32768 stays positive") << 32768 << 32768;
    QTest::newRow("0xFFFF") << 0xFFFF << -1;
}

void TestOrpRules::signedMillivolts()
{
    QFETCH(int, raw);
    QFETCH(int, signedValue);
    // The quint16 cast narrows the int column to the 16-bit register width before the call, so the
    // row values act as raw register contents.
    QCOMPARE(signedMillivoltRaw(quint16(raw)), signedValue);
}

// Each response is hex bytes split by blanks: address, function 03, byte count, the two value
// bytes, then the decimals byte at index 5. For example, 09 C4 is 2500, and decimals 1 give 250.0.
// FF 38 is 65336, which is above 60000, so it becomes -200 and then -20.0.
void TestOrpRules::reading_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    // The text keeps the decimals the probe names: a whole 250 in tenths is "250.0".
    QTest::newRow("2500, d 1") << "01 03 04 09 C4 01 00 00 00" << true << "250.0";
    QTest::newRow("0xFF38, d 1") << "01 03 04 FF 38 01 00 00 00" << true << "-20.0";
    QTest::newRow("d 0") << "01 03 04 00 C8 00 00 00 00" << true << "200";
    QTest::newRow("d 2, whole") << "01 03 04 61 A8 02 00 00 00" << true << "250.00";
    QTest::newRow("d 3, fraction") << "01 03 04 30 39 03 00 00 00" << true << "12.345";
    QTest::newRow("negative fraction") << "01 03 04 FF 9B 01 00 00 00" << true << "-10.1";
    // Decimals 4 divide by 10000, so 0x3039 = 12345 gives 1.2345. The next row shows that a digit
    // above 4, here 0x0A, is read the same way.
    QTest::newRow("d 4 divides by 10000") << "01 03 04 30 39 04 00 00 00" << true << "1.2345";
    QTest::newRow("any other d as 4") << "01 03 04 30 39 0A 00 00 00" << true << "1.2345";
    // 0xF1 keeps only its low hex digit, 1, so the text matches the "d 1" row.
    QTest::newRow("only the low digit of byte 5 counts") << "01 03 04 09 C4 F1 00 00 00" << true << "250.0";
    QTest::newRow("60000 counts as positive") << "01 03 04 EA 60 00 00 00 00" << true << "60000";
    // The byte count 02 and five bytes end before index 5, so no decimals byte exists and the
    // reading is refused with empty text.
    QTest::newRow("ends before the decimals byte") << "01 03 02 09 C4" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestOrpRules::reading()
{
    QFETCH(QString, response);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const OrpReading r = decodeOrpReading(response);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.text, text);
    // The value is pinned only for accepted readings, by parsing the expected text back to a
    // double.
    if (ok)
        QCOMPARE(r.value, text.toDouble());
}

// The offset is standard minus measured, truncated toward zero to whole mV. It goes out as a
// function 06 write to register 0x0032, as a 16-bit two's-complement word. For example, 250 -
// 180.7 = 69.3 becomes 69, or 00 45, and 100 - 150.5 = -50.5 becomes -50, or FF CE.
void TestOrpRules::offsetWrite_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("frame");
    QTest::newRow("69.3 truncated to 69") << "01" << "250" << "180.7" << 69 << "01 06 00 32 00 45 e9 f6";
    QTest::newRow("-50.5 truncated toward zero") << "01" << "100" << "150.5" << -50 << "01 06 00 32 ff ce e8 61";
    QTest::newRow("exactly 100") << "01" << "200" << "100" << 100 << "01 06 00 32 00 64 29 ee";
    QTest::newRow("exactly -100") << "01" << "0" << "100" << -100 << "01 06 00 32 ff 9c 69 9c";
    // 200.9 - 100 = 100.9 truncates to 100 and is accepted, while 201 - 100 = 101 is refused. So
    // the ±100 limit is tested on the truncated whole number.
    QTest::newRow("100.9 truncated to 100") << "01" << "200.9" << "100" << 100 << "01 06 00 32 00 64 29 ee";
    QTest::newRow("-100.9 truncated to -100") << "01" << "0" << "100.9" << -100 << "01 06 00 32 ff 9c 69 9c";
    QTest::newRow("below 1 writes 0") << "01" << "180" << "179.5" << 0 << "01 06 00 32 00 00 28 05";
    // In binary 100.1 - 37.1 is 62.999...; the whole 63 mV is meant.
    QTest::newRow("no binary rounding loss") << "01" << "100.1" << "37.1" << 63 << "01 06 00 32 00 3f 68 15";
    QTest::newRow("blanks around numbers") << "01" << " 250 " << "180.7" << 69 << "01 06 00 32 00 45 e9 f6";
    QTest::newRow("other address") << "0a" << "250" << "180.7" << 69 << "0a 06 00 32 00 45 e8 8d";
    // An empty address still yields an accepted offset, but no frame is built.
    QTest::newRow("no address: no frame") << "" << "250" << "180.7" << 69 << "";
}

void TestOrpRules::offsetWrite()
{
    QFETCH(QString, address);
    QFETCH(QString, standard);
    QFETCH(QString, measured);
    QFETCH(int, offset);
    QFETCH(QString, frame);
    const OrpOffsetWrite w = buildOrpOffsetWrite(address, standard, measured);
    // Every row in this table must be accepted. Refused inputs are covered by refusal().
    QVERIFY(w.ok());
    QCOMPARE(w.offset, offset);
    QCOMPARE(w.frame, frame);
}

// There are three refusals, each with its own title and text. "1e9" parses as a number and reaches
// the range check, while "inf", a lone "-" and a decimal comma count as not a number. A blank
// field counts as empty once trimmed.
void TestOrpRules::refusal_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString range = "The difference between the two data is not between -100 and +100!";
    const QString noValue = "Please fill in the correct value!";
    const QString notStandard = "Please fill in the standard value in mV, within 100 mV of the measured value; "
                                "the difference is written in whole mV!";
    QTest::newRow("101") << "201" << "100" << "Out of range" << range;
    QTest::newRow("-101") << "0" << "101" << "Out of range" << range;
    QTest::newRow("far off") << "1e9" << "0" << "Out of range" << range;
    QTest::newRow("standard empty") << "" << "180.7" << "No value" << noValue;
    QTest::newRow("standard blank") << "  " << "180.7" << "No value" << noValue;
    QTest::newRow("measured empty") << "250" << "" << "No value" << noValue;
    QTest::newRow("standard not a number") << "abc" << "180.7" << "The standard value is not a number" << notStandard;
    QTest::newRow("sign alone") << "-" << "180.7" << "The standard value is not a number" << notStandard;
    QTest::newRow("decimal comma") << "250,5" << "180.7" << "The standard value is not a number" << notStandard;
    QTest::newRow("inf") << "inf" << "180.7" << "The standard value is not a number" << notStandard;
    QTest::newRow("measured not a number") << "250" << "nan" << "The measured value is not a number"
                                           << "Please start the calibration and wait for the probe's reading!";
}

void TestOrpRules::refusal()
{
    QFETCH(QString, standard);
    QFETCH(QString, measured);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The address is fixed at a valid "01", so any refusal here comes only from the two values.
    const OrpOffsetWrite w = buildOrpOffsetWrite("01", standard, measured);
    QVERIFY(!w.ok());
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    // A refused write never carries a frame.
    QVERIFY(w.frame.isEmpty());
}

// Each read-back is 01 03 02 followed by the register's two bytes, compared with the offset as a
// 16-bit word. -50 must come back as FF CE, and 00 32 reads as +50, so it does not match.
void TestOrpRules::held_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("result"); // the page's result line
    QTest::newRow("69 as 0x0045") << 69 << "01 03 02 00 45 B8 65" << true
                                  << "Successfully calibrated; offset written: 69 mV";
    QTest::newRow("-50 as 0xFFCE") << -50 << "01 03 02 FF CE 00 00" << true
                                   << "Successfully calibrated; offset written: -50 mV";
    QTest::newRow("0 as 0") << 0 << "01 03 02 00 00 00 00" << true << "Successfully calibrated; offset written: 0 mV";
    QTest::newRow("another value") << 69 << "01 03 02 00 44 00 00" << false
                                   << "Calibration failed; offset written: 69 mV, the probe holds 68 mV";
    QTest::newRow("-50 not as +50") << -50 << "01 03 02 00 32 00 00" << false
                                    << "Calibration failed; offset written: -50 mV, the probe holds 50 mV";
    // The answer stops before the register's second byte, so it is not held and the result line
    // gives no values.
    QTest::newRow("short answer") << 0 << "01 03 02 00" << false << "Calibration failed";
}

void TestOrpRules::held()
{
    QFETCH(int, offset);
    QFETCH(QString, response);
    QFETCH(bool, held);
    QFETCH(QString, result);
    // Both calls take the same inputs, and the result line's wording follows the held check.
    QCOMPARE(orpOffsetHeld(offset, response), held);
    QCOMPARE(orpResultText(offset, response), result);
}

QTEST_MAIN(TestOrpRules)
#include "tst_orprules.moc"
