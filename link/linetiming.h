#pragma once
// How long a Modbus RTU line must stay silent, from its rate and its format.
#include "serialline.h"

// Bits one character takes on the line: start, data, parity, stop.
int bitsPerCharacter(const LineSettings &s);

// The silence between two frames: 3.5 characters, and 1750 µs at rates above
// 19200 baud, where Modbus fixes it so that fast lines need no finer timer.
int interFrameGapMicroseconds(qint32 baud, int bitsPerChar);
// The same in whole milliseconds of the program's clock, rounded up.
int interFrameGapMs(qint32 baud, int bitsPerChar);

// How long the line is quiet before a reply without a CRC of its own (the
// digital sensor's short answer) counts as whole: four 11-bit characters.
int shortAnswerQuietMs(qint32 baud);
