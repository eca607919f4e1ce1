#pragma once
// multiprobe-cli history --verify: whether the calibration record is as the
// program wrote it.
#include <QString>

// Exit code 0 with "N records, chain intact"; 6 naming the first row that was
// changed, deleted or inserted (or a record from before the chain); 2 when
// the store cannot be read.
int runHistoryVerify(const QString &dir);

// The exit code for a record that fails its check, and for something overdue.
constexpr int kExitRecordAttention = 6;
