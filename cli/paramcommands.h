#pragma once
// The parameter commands of multiprobe-cli: params (read, or --set and
// verify), backup and restore. Each takes the arguments after its name and
// returns the tool's exit code.
#include <QStringList>

// Exit code: every write was answered, but the probe does not hold what was asked.
constexpr int kExitNotHeld = 5;

int runParams(QStringList args);
int runBackup(QStringList args);
int runRestore(QStringList args);
