/*
 * Maps a raw 16-bit probe register word to signed millivolts.
 */
#include "millivoltrules.h"

int signedMillivoltRaw(quint16 raw)
{
    return raw > 60000 ? int(raw) - 65536 : int(raw);
}
