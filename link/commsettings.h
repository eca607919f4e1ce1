#pragma once
// What the communication settings page reads from and writes to the probe,
// without any widget: the decoding of the baud-rate/address answer, the
// wording of the result, and the two write frames.
#include <QPair>
#include <QString>

// The page's baud combo holds "1200", "2400", "4800", "9600" at index 0..3.
constexpr int kNoBaudIndex = -1;   // a reading without a known rate; also "no write pending"
constexpr int kNoAddress = 0;      // no address read, or no address write pending

// The answer to the baud-rate/address read, as the page shows it.
struct CommReading {
    int baudIndex = kNoBaudIndex; // combo index of the rate, kNoBaudIndex when the digit is not 1..4
    int address = kNoAddress;     // digital sensor only: the slave address the probe reports
};

// Decodes g_response: the rate is the low digit of byte 4 ("1".."4" = 1200..9600),
// the digital sensor's address is byte 3. moduleType 0 ("1000 module") reads no address.
CommReading decodeCommReading(const QString &response, int moduleType);

// The hint line after a successful read. writtenBaudIndex is kNoBaudIndex and
// writtenAddress kNoAddress when no write is pending; a pending write is judged
// by what the probe now reports.
QString commReadHint(int moduleType, const CommReading &reading, int writtenBaudIndex, int writtenAddress);

// A slave address as two lower-case hex digits: 10 -> "0a", 247 -> "f7".
QString slaveAddressText(int address);
// True for two hex digits naming an address a probe can have (01..f7).
bool isSlaveAddressText(const QString &text);
// A whole number 1..247 typed by hand ("12", " 12 "); 0 for anything else
// ("2.5", "12a", "248", "").
int parseSlaveAddress(const QString &text);

// One step of the baud-rate search: "1200" -> "2400" -> "4800" -> "9600" -> "1200";
// any other text comes back unchanged.
QString nextBaudRate(const QString &rate);

// The probe's code of a baud combo index as register text: 0 -> "00 01" ... 3 -> "00 04";
// empty for any other index.
QString baudCodeText(int baudIndex);

// The write frames, both with their CRC items: first the 1000 module's
// "06 00 63 <baud code>", second the digital sensor's
// "10 00 63 00 02 04 <baud code> 00 <new address>". Both empty for a baud
// index outside 0..3 or an address outside 1..247.
QPair<QString, QString> buildCommWriteFrames(const QString &slaveAddress, int baudIndex, int newAddress);
