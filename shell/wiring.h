#pragma once
// Who talks to whom: the one table of connections between the pages, the hub
// and the main window. The main window connects it with all its parts; a page
// test connects it with its page and the hub alone, so a wrong row fails the
// page's own tests.
#include <QVector>

class QObject;
class biaodingjieguo;
class changshangxinxi;
class chuankou;
class diandao_canshushezhi;
class mokuaishuxing;
class orp_biaoding;
class ph_biaoding;
class rongjieyang_canshushezhi;
class rongjieyang_jiaozhun;
class shishixianshi;
class tongxunshezhi;
class yali_canshushezhi;
class zhujiemian;
class zhuodu_canshushezhi;
class zhuodu_jiaozhun;

// The objects to connect; an absent one (nullptr) leaves its rows out.
struct WiringParts {
    zhujiemian *main = nullptr;
    chuankou *hub = nullptr;
    tongxunshezhi *comm = nullptr;
    shishixianshi *live = nullptr;
    mokuaishuxing *module = nullptr;
    changshangxinxi *maker = nullptr;
    diandao_canshushezhi *conductivity = nullptr;
    yali_canshushezhi *depth = nullptr;
    rongjieyang_canshushezhi *oxygen = nullptr;
    zhuodu_canshushezhi *turbidity = nullptr;
    ph_biaoding *ph = nullptr;
    biaodingjieguo *result = nullptr;
    orp_biaoding *orp = nullptr;
    rongjieyang_jiaozhun *doCal = nullptr;
    zhuodu_jiaozhun *turbCal = nullptr;
};

// One connection, string-based so the whole wiring reads as one table.
struct Wire {
    QObject *sender;
    const char *signal; // SIGNAL(...)
    QObject *receiver;
    const char *method; // SLOT(...) or SIGNAL(...)
};

// Every row, with nullptr where a part is absent.
QVector<Wire> wiring(const WiringParts &parts);

// Connects every row whose two ends are present; returns how many of those
// did not connect (0 unless a name went wrong), each logged.
int connectWiring(const WiringParts &parts);
