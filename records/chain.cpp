/*
 * Computes and checks the calibration record's hash chain. chainHash folds the previous row's
 * hash, the row id and each field into one SHA-256 hash. checkChain recomputes the chain over rows
 * in id order and reports the first place it breaks. chainTip gives the hash the next appended row
 * builds on.
 */
#include "chain.h"

#include <QCryptographicHash>

QString chainHash(const QString &previous, qint64 id, const QStringList &fields)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The previous hash is hexadecimal text, so Latin-1 keeps its bytes, and an empty previous
    // adds nothing.
    hash.addData(previous.toLatin1());
    hash.addData("|" + QByteArray::number(id));
    for (const QString &field : fields) {
        if (field.isNull()) {
            hash.addData("|-");
            continue;
        }
        const QByteArray bytes = field.toUtf8();
        // Each field is written as its length and then its bytes: "ab" adds "|+2:ab", "" adds
        // "|+0:" and a null adds "|-", so a separator inside a field cannot move a boundary.
        hash.addData("|+" + QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex());
}

namespace {
ChainCheck broken(ChainCheck c, qint64 row, const QString &problem)
{
    c.intact = false;
    c.badRow = row;
    c.problem = problem;
    return c;
}
} // namespace

ChainCheck checkChain(const QVector<ChainRow> &rows, qint64 highestId)
{
    ChainCheck c;
    c.rows = rows.size();
    QString previous;
    qint64 lastId = 0;
    for (const ChainRow &row : rows) {
        // Computed for every row, hashed or not, so rows from before the chain began still feed
        // into the first stored hash.
        const QString expected = chainHash(previous, row.id, row.fields);
        if (c.started) {
            // Ids 1, 2 and 4 after the start give badRow 3 and "row 3 was deleted".
            if (row.id != lastId + 1)
                return broken(c, lastId + 1, QStringLiteral("row %1 was deleted").arg(lastId + 1));
            if (row.hash.isEmpty())
                return broken(c, row.id, QStringLiteral("row %1 carries no chain hash: it was inserted").arg(row.id));
        }
        if (!row.hash.isEmpty()) {
            if (row.hash != expected) {
                return broken(c, row.id,
                              c.started ? QStringLiteral("row %1 was changed or inserted").arg(row.id)
                                        : QStringLiteral("row %1 does not match: it or a row before it was changed")
                                              .arg(row.id));
            }
            c.started = true;
        }
        previous = expected;
        lastId = row.id;
    }
    // A deleted newest row leaves no gap among the rows read; it shows only as highestId being
    // greater than the last id.
    if (c.started && highestId > lastId)
        return broken(c, lastId + 1, QStringLiteral("row %1 was deleted").arg(lastId + 1));
    return c;
}

QString chainTip(const QVector<ChainRow> &rows)
{
    QString previous;
    for (const ChainRow &row : rows)
        previous = chainHash(previous, row.id, row.fields);
    return previous;
}
