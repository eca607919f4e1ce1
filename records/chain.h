#pragma once
// The calibration record's chain: each row carries a SHA-256 hash over its own
// fields and the hash of the row before it, so a row changed, deleted or
// inserted by hand (with sqlite3, say) shows at the first row it touches.
// There is no secret in it: it proves the record unchanged since it was
// written by this program, not who wrote it. Plain functions on plain rows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One stored row as the chain sees it: its id, every stored field in the
// store's column order (a null QString for a NULL), and its stored hash
// (empty for a row written before the chain began).
struct ChainRow {
    qint64 id = 0;
    QStringList fields;
    QString hash;
};

// The hash of a row whose fields are fields, after the row whose hash is
// previous (empty for the first row): lower-case hexadecimal SHA-256. Each
// field is length-prefixed and NULL differs from "", so no two rows share
// their input.
QString chainHash(const QString &previous, qint64 id, const QStringList &fields);

struct ChainCheck {
    bool intact = true;
    int rows = 0;          // the rows read
    qint64 badRow = 0;     // the first row found wrong (or missing), 0 when intact
    QString problem;       // English, for the tool and the window: "row 7 was changed ..."
    bool started = false;  // false: no row carries a hash yet (a store from before the chain)
};

// Checks rows (oldest first, by id). Rows before the first hashed row are the
// ones an earlier version kept: they carry no hash but feed the chain, so the
// row that started the chain covers them. From there on every row must carry
// the hash of its fields after its predecessor, and the ids must follow on
// without a gap. highestId is the highest id the store ever gave (SQLite's
// sqlite_sequence), which tells a deleted last row.
ChainCheck checkChain(const QVector<ChainRow> &rows, qint64 highestId);

// The hash the next row appended after rows (oldest first) builds on.
QString chainTip(const QVector<ChainRow> &rows);
