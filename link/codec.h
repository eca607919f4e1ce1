#pragma once
// Frame text codec: requests and answers travel as text of space-separated
// two-digit hex items ("01 03 00 48 00 01 04 1c"); these functions are the
// only place where that text meets bytes and the Modbus CRC.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// '0'..'9', 'A'..'F', 'a'..'f' give 0..15; anything else gives -1.
qint8 ConvertHexChar(char ch);

// Value of a text of hex digits ("5E" -> 0x5E). An empty text yields lastValue.
int HexStrToByteArray(const QString &str, int lastValue = 0);

// CRC-16/MODBUS (poly 0xA001 reflected, init 0xFFFF); low byte goes first on the wire.
quint16 crc16Modbus(const QByteArray &bytes);

// body + " " + CRC low + " " + CRC high, each two lower-case digits.
QString BuildFrame(const QString &body);

// Frame text to bytes; on an item that is not a byte, an empty array and ok = false.
QByteArray HexTextToByteArray(const QString &text, bool *ok);

// The bytes handed to the port. hex: binary bytes (an "Error" box on bad text);
// otherwise the text's own characters.
QByteArray PrepareSendData(const QString &text, bool hex);

// Every byte as two upper-case digits followed by a space (callers trim).
QString ByteArrayToHexStr(const QByteArray &bytes);

// The response text of received bytes, as stored in g_response.
QString toResponseText(const QByteArray &bytes);

// A 16-bit register as "hh ll" in lower case, as pages compose write frames.
QString registerText(quint16 value);

// Safe access to a response text: byte i is characters 3i..3i+1. A position
// past the end of a short answer reads as empty, never as a crash.
QString responseByte(const QString &response, int byteIndex);
// One character of the response text ("" past the end).
QString responseChar(const QString &response, int charIndex);
// Register made of bytes hi and hi+1, read as unsigned; ok false when missing.
quint16 responseWord(const QString &response, int hiByteIndex, bool *ok = nullptr);
