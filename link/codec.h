#pragma once
// Frame text codec: requests and answers travel as text of space-separated
// two-digit hex items ("01 03 00 48 00 01 04 1c"); these functions are the
// only place where that text meets bytes and the Modbus CRC.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// '0'..'9', 'A'..'F', 'a'..'f' give 0..15; anything else gives -1.
qint8 ConvertHexChar(char ch);

// Value of one frame item: one or two hex digits give 0x00..0xFF ("5E" -> 0x5E).
// An empty text yields lastValue; anything else (longer runs, signs, "0x",
// blanks, other characters) yields -1, so no run of digits can overflow.
int HexStrToByteArray(const QString &str, int lastValue = 0);

// CRC-16/MODBUS (poly 0xA001 reflected, init 0xFFFF); low byte goes first on the wire.
quint16 crc16Modbus(const QByteArray &bytes);

// Frame text to bytes. Items are one or two hex digits separated by any white
// space; on any other item, or an empty text, an empty array and ok = false.
QByteArray HexTextToByteArray(const QString &text, bool *ok);

// The body with its white space simplified + " " + CRC low + " " + CRC high,
// each two lower-case digits. The CRC covers exactly the bytes
// HexTextToByteArray gives for the body, so the text and the wire agree.
// A body that does not convert gives an empty text: callers treat it as refused.
QString BuildFrame(const QString &body);

// The port bytes for a text. hex: the frame text's bytes (ok false and nothing
// to send when it does not convert); otherwise the text's own Latin-1
// characters (ok false only for an empty text). Showing the refusal is the
// caller's business: this layer has no widgets.
QByteArray PrepareSendData(const QString &text, bool hex, bool *ok = nullptr);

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
