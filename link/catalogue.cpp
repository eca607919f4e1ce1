/*
 * Holds the table of every bus operation the hub runs, indexed by operation code 1..kLastOpCode,
 * and turns an operation into the request text sent on the line. Each row names a hub slot and the
 * signal its reply goes to, and says where its request comes from: a fixed Modbus body, a selector
 * that reads the RequestContext, or a frame the page filled in. Rows also carry waits, follow-up
 * codes that chain a write to its read-back, repeats, branches and task exits, all read by the
 * code that runs them. RequestContext::current snapshots the globals and a chain's payloads, and
 * requestText builds the frame from a row and that snapshot.
 */
#include "catalogue.h"

#include "chuankou.h"
#include "codec.h"
#include "globals.h"
#include "request.h"

#include <QCoreApplication>

#include <array>

namespace {

// Only module type 0 gets a Modbus body here. For any other type this returns null, but
// requestText answers code 1 with its own fixed text before any selector is consulted.
const char *moduleTypeRequest(const RequestContext &c)
{
    return c.moduleType == 0 ? " 03 00 63 00 01" : nullptr; // the sensor's own request: see requestText
}

// Calibration points 1 to 3 write 0x0C, 0x0D or 0x0E to register 0x0056 with function 06; any
// other point gives null, and so an empty request.
const char *doCommand(const RequestContext &c)
{
    switch (c.doCalPoint) {
    case 1: return " 06 00 56 00 0C";
    case 2: return " 06 00 56 00 0D";
    case 3: return " 06 00 56 00 0E";
    default: return nullptr;
    }
}

// Point 1 has no first read, so it gets null and an empty request; points 2 and 3 each read one
// register, 0x0055 or 0x0053.
const char *doFirstRead(const RequestContext &c)
{
    switch (c.doCalPoint) {
    case 2: return " 03 00 55 00 01";
    case 3: return " 03 00 53 00 01";
    default: return nullptr;
    }
}

// Points 2 and 3 read 0x0052 or 0x0054; as in doFirstRead, point 1 and any other value give null.
const char *doSecondRead(const RequestContext &c)
{
    switch (c.doCalPoint) {
    case 2: return " 03 00 52 00 01";
    case 3: return " 03 00 54 00 01";
    default: return nullptr;
    }
}

// Mode 1 writes 1 to register 0x0049; every other mode, 0 included, writes 2.
const char *turbidityChannel(const RequestContext &c)
{
    return c.turbidityMode == 1 ? " 06 00 49 00 01" : " 06 00 49 00 02";
}

// Each operation in plain words, for the traffic log of the debugging window.
const char *const kWhat[kLastOpCode + 1] = {
    "",
    QT_TRANSLATE_NOOP("Operation", "read the address and baud rate (0x0063)"),
    QT_TRANSLATE_NOOP("Operation", "write the module's address and baud rate (0x0063)"),
    QT_TRANSLATE_NOOP("Operation", "write the sensor's address and baud rate (0x0063)"),
    QT_TRANSLATE_NOOP("Operation", "read the measuring mode (0x0048)"),
    QT_TRANSLATE_NOOP("Operation", "write the measuring mode (0x0048)"),
    QT_TRANSLATE_NOOP("Operation", "read back the measuring mode (0x0048)"),
    QT_TRANSLATE_NOOP("Operation", "read the live values (0x0002, 24 registers)"),
    QT_TRANSLATE_NOOP("Operation", "read the conductivity parameters (0x0027)"),
    QT_TRANSLATE_NOOP("Operation", "write the conductivity parameters (0x0027)"),
    QT_TRANSLATE_NOOP("Operation", "read back the conductivity parameters (0x0027)"),
    QT_TRANSLATE_NOOP("Operation", "read the dissolved-oxygen parameters (0x005E)"),
    QT_TRANSLATE_NOOP("Operation", "write the dissolved-oxygen parameters (0x005E)"),
    QT_TRANSLATE_NOOP("Operation", "read back the dissolved-oxygen parameters (0x005E)"),
    QT_TRANSLATE_NOOP("Operation", "write the second dissolved-oxygen parameters"),
    QT_TRANSLATE_NOOP("Operation", "read back the dissolved-oxygen parameters (0x0060)"),
    QT_TRANSLATE_NOOP("Operation", "read the electrode coefficients (0x0057)"),
    QT_TRANSLATE_NOOP("Operation", "write the electrode coefficients (0x0057)"),
    QT_TRANSLATE_NOOP("Operation", "read back the electrode coefficients (0x0057)"),
    QT_TRANSLATE_NOOP("Operation", "read the turbidity parameters (0x0049)"),
    QT_TRANSLATE_NOOP("Operation", "write the turbidity parameters (0x0049)"),
    QT_TRANSLATE_NOOP("Operation", "read back the turbidity parameters (0x0049)"),
    QT_TRANSLATE_NOOP("Operation", "write the turbidity offset"),
    QT_TRANSLATE_NOOP("Operation", "read back the turbidity offset (0x004E)"),
    QT_TRANSLATE_NOOP("Operation", "reset the turbidity parameters (0x0050)"),
    QT_TRANSLATE_NOOP("Operation", "start the wiper (0x004A)"),
    QT_TRANSLATE_NOOP("Operation", "read the wiper state (0x004C)"),
    QT_TRANSLATE_NOOP("Operation", "read the pH calibration temperature (0x0035)"),
    QT_TRANSLATE_NOOP("Operation", "read pH millivolts (0x000B)"),
    QT_TRANSLATE_NOOP("Operation", "write the alkaline buffer choice (0x0033)"),
    QT_TRANSLATE_NOOP("Operation", "write the alkaline point's millivolts (0x002C)"),
    QT_TRANSLATE_NOOP("Operation", "read back the alkaline point (0x002C)"),
    QT_TRANSLATE_NOOP("Operation", "write the neutral buffer choice (0x0033)"),
    QT_TRANSLATE_NOOP("Operation", "write the neutral point's millivolts (0x002E)"),
    QT_TRANSLATE_NOOP("Operation", "read back the neutral point (0x002E)"),
    QT_TRANSLATE_NOOP("Operation", "write the acid buffer choice (0x0034)"),
    QT_TRANSLATE_NOOP("Operation", "write the acid point's millivolts (0x0030)"),
    QT_TRANSLATE_NOOP("Operation", "read back the acid point (0x0030)"),
    QT_TRANSLATE_NOOP("Operation", "write the pH calibration temperature (0x0035)"),
    QT_TRANSLATE_NOOP("Operation", "read back the pH calibration temperature (0x0035)"),
    QT_TRANSLATE_NOOP("Operation", "read ORP millivolts (0x000C)"),
    QT_TRANSLATE_NOOP("Operation", "write the ORP offset (0x0032)"),
    QT_TRANSLATE_NOOP("Operation", "read back the ORP offset (0x0032)"),
    QT_TRANSLATE_NOOP("Operation", "start a dissolved-oxygen calibration (0x0056)"),
    QT_TRANSLATE_NOOP("Operation", "read the dissolved-oxygen zero current (0x0051)"),
    QT_TRANSLATE_NOOP("Operation", "read the dissolved-oxygen slope reading (0x0055 or 0x0053)"),
    QT_TRANSLATE_NOOP("Operation", "read the dissolved-oxygen current (0x0052 or 0x0054)"),
    QT_TRANSLATE_NOOP("Operation", "write the dissolved-oxygen calibration value"),
    QT_TRANSLATE_NOOP("Operation", "end the dissolved-oxygen calibration write (0x0056)"),
    QT_TRANSLATE_NOOP("Operation", "start the electronic zero (0x0038)"),
    QT_TRANSLATE_NOOP("Operation", "ask whether the electronic zero is done (0x0039)"),
    QT_TRANSLATE_NOOP("Operation", "choose the turbidity or suspended-solids channel (0x0049)"),
    QT_TRANSLATE_NOOP("Operation", "end the calibration task (0x0038)"),
    QT_TRANSLATE_NOOP("Operation", "read the measured turbidity (0x000E)"),
    QT_TRANSLATE_NOOP("Operation", "write the standard solution's value (0x003B)"),
    QT_TRANSLATE_NOOP("Operation", "start the standard-solution task (0x0038)"),
    QT_TRANSLATE_NOOP("Operation", "read the standard-solution result (0x003A)"),
    QT_TRANSLATE_NOOP("Operation", "write the number of suspended-solids points"),
    QT_TRANSLATE_NOOP("Operation", "start the suspended-solids task (0x0038)"),
    QT_TRANSLATE_NOOP("Operation", "read the measured suspended solids (0x000E)"),
    QT_TRANSLATE_NOOP("Operation", "write a suspended-solids point's value"),
    QT_TRANSLATE_NOOP("Operation", "read the suspended-solids result (0x003C)"),
    QT_TRANSLATE_NOOP("Operation", "read the pH calibration as found (0x002C, 10 registers)"),
    QT_TRANSLATE_NOOP("Operation", "read the ORP offset as found (0x0032)"),
    QT_TRANSLATE_NOOP("Operation", "read the dissolved-oxygen calibration as found (0x0051, 3 registers)"),
    QT_TRANSLATE_NOOP("Operation", "read the turbidity calibration as found (0x003B, 13 registers)"),
    QT_TRANSLATE_NOOP("Operation", "read the pH in a check buffer (0x0002, 24 registers)"),
};

// Row builders keep the table readable: one line per operation.
Operation read(int code, const char *slot, const char *literal, HubSignal signal)
{
    // Fields not set here keep Operation's own defaults, which the other builders then override.
    Operation op;
    op.code = code;
    op.slot = slot;
    op.literal = literal;
    op.signal = signal;
    return op;
}

// The request is the page's frame, looked up by this code in the context's payloads. A followUp of
// 0 ends the chain walk in RequestContext::current.
Operation payloadThen(int code, const char *slot, int waitMs, int followUp)
{
    Operation op;
    op.code = code;
    op.slot = slot;
    op.payload = true;
    op.waitMs = waitMs;
    op.followUp = followUp;
    return op;
}

// A fixed-body step with no reply signal of its own, leading on to followUp after waitMs.
Operation literalThen(int code, const char *slot, const char *literal, int waitMs, int followUp)
{
    Operation op = read(code, slot, literal, nullptr);
    op.waitMs = waitMs;
    op.followUp = followUp;
    return op;
}

// Clears both the branch and the reply signal, whatever the wrapped builder set.
Operation noBranch(Operation op)
{
    op.branch = Branch::None;
    op.signal = nullptr;
    return op;
}

// whileUnconfirmed defaults to false; in the table only codes 44 and 46 set it.
Operation repeating(Operation op, Repeat r, int ms, bool whileUnconfirmed = false)
{
    op.repeat = r;
    op.repeatMs = ms;
    op.repeatWhileUnconfirmed = whileUnconfirmed;
    return op;
}

// Clearing literal leaves select as the row's only body source; requestText consults select first
// in any case.
Operation selected(Operation op, const char *(*select)(const RequestContext &))
{
    op.literal = nullptr;
    op.select = select;
    return op;
}

using C = chuankou;

std::array<Operation, kLastOpCode + 1> makeTable()
{
    // Value-initialised, so any code never put keeps a default row. put stores each row at its own
    // code, so a row's code is also its index.
    std::array<Operation, kLastOpCode + 1> t{};
    auto put = [&t](const Operation &op) { t[size_t(op.code)] = op; };

    Operation op1 = selected(read(1, "duqubotelv", nullptr, &C::totongxinshezhixianshishuju), moduleTypeRequest);
    op1.pollMs = 20;
    put(op1);
    Operation op2 = payloadThen(2, "mokuaixieru", 0, 0);
    // Both address-and-baud writes, codes 2 and 3, take Branch::Reopen and have no wait and no
    // follow-up.
    op2.branch = Branch::Reopen;
    put(op2);
    Operation op3 = payloadThen(3, "chuanganqixieru", 0, 0);
    op3.branch = Branch::Reopen;
    put(op3);
    put(read(4, "duquceliangcanshu", " 03 00 48 00 01", &C::tomokuaishuxingxianshishuju));
    // Each 3000 ms parameter write names its read-back as followUp: 5→6, 9→10, 12→13, 17→18 and
    // 20→21.
    put(payloadThen(5, "mokuaishuxing_xieru", 3000, 6));
    put(read(6, "mokuaiduquxieruhoushu", " 03 00 48 00 01", &C::tomokuaijianyancanshu));
    put(read(7, "shishixianshi_duzhi", " 03 00 02 00 18", &C::toshishixianshishuju));
    put(read(8, "canshushezhiduzhi_diandao", " 03 00 27 00 05", &C::toxianshicanshu_diandao));
    put(payloadThen(9, "canshushezhixieru_diandao", 3000, 10));
    put(read(10, "canshujiaoyan_diandao", " 03 00 27 00 05", &C::toxianshijiaoyancanshu_diandao));
    put(read(11, "canshushezhiduzhi_rongjieyang", " 03 00 5E 00 04", &C::toxianshicanshu_rongyang));
    put(payloadThen(12, "canshushezhixieru_rongjieyang", 3000, 13));
    put(read(13, "canshujiaoyan_rongjieyang", " 03 00 5E 00 04", &C::toxianshijiaoyancanshu_rongyang));
    // Code 14 sends the payload stored for code 12, because requestText and
    // RequestContext::current both map 14 to 12; the two mappings must change together.
    put(noBranch(payloadThen(14, "canshushezhixieru2_rongjieyang", 0, 0)));
    put(noBranch(read(15, "canshujiaoyan2_rongjieyang", " 03 00 60 00 02", nullptr)));
    put(read(16, "dianjixishuduzhi", " 03 00 57 00 02", &C::toxianshidianjishuju));
    put(payloadThen(17, "dianjixishuxiezhi", 3000, 18));
    put(read(18, "dianjixishuxiezhihoujiaoyan", " 03 00 57 00 02", &C::todianjixishuxianshijiaoyan));
    put(read(19, "canshushezhiduzhi_zhuodu", " 03 00 49 00 07", &C::toxianshicanshu_zhuodu));
    put(payloadThen(20, "canshushezhixieru_zhuodu", 3000, 21));
    put(read(21, "canshujiaoyan_zhuodu", " 03 00 49 00 07", &C::toxianshijiaoyancanshu_zhuodu));
    put(noBranch(payloadThen(22, "canshushezhixieru2_zhuodu", 0, 0)));
    put(noBranch(read(23, "canshujiaoyan2_zhuodu", " 03 00 4E 00 02", nullptr)));
    put(read(24, "canshuhuifuchuchangshezhi_zhuodu", " 06 00 50 00 01", &C::toxianshijiaoyanhuifuchuchang_zhuodu));
    put(read(25, "canshuguaxijingtou_zhuodu", " 06 00 4A 00 01", &C::tocanshuduquguashuazhuangtai));
    put(read(26, "canshuduquguashuazhuangtai_zhuodu", " 03 00 4C 00 01", &C::tocanshuxianshiguashuzhuangtai));
    put(read(27, "biaodingduwenduzhi_phbiaoding", " 03 00 35 00 01", &C::tophbiaodingxianshiwendu));
    put(read(28, "biaodingmvzhiduqu_phbiaoding", " 03 00 0B 00 01", &C::tophbiaodingxianshimvzhi));
    // Each pH point is two writes, the buffer choice and then the millivolts, chained 29→30→31,
    // 32→33→34 and 35→36→37; the second write of each pair carries the 3000 ms wait.
    put(payloadThen(29, "biaodingmvzhixieru_jian_phbiaoding", 0, 30));
    put(payloadThen(30, "biaodingmvzhixieru_jian2_phbiaoding", 3000, 31));
    put(read(31, "biaodingduquxieruhouzhi_jian_phbiaoding", " 03 00 2C 00 09", &C::tophbiaodingxianshijianyan_jian));
    put(payloadThen(32, "biaodingmvzhixieru_zhong_phbiaoding", 0, 33));
    put(payloadThen(33, "biaodingmvzhixieru_zhong2_phbiaoding", 3000, 34));
    put(read(34, "biaodingduquxieruhouzhi_zhong_phbiaoding", " 03 00 2E 00 07", &C::tophbiaodingxianshijianyan_zhong));
    put(payloadThen(35, "biaodingmvzhixieru_suan_phbiaoding", 0, 36));
    put(payloadThen(36, "biaodingmvzhixieru_suan2_phbiaoding", 3000, 37));
    put(read(37, "biaodingduquxieruhouzhi_suan_phbiaoding", " 03 00 30 00 05", &C::tophbiaodingxianshijianyan_suan));
    put(payloadThen(38, "biaodingxieruwendu_phbiaoding", 3000, 39));
    put(read(39, "biaodingduquxieruhouwendu_phbiaoding", " 03 00 35 00 01", &C::tophbiaodingxianshijiaoyan_wendu));
    put(read(40, "biaodingduqumvzhi_orpbiaoding", " 03 00 0C 00 02", &C::toorpbiaodingxianshimvzhi));
    put(payloadThen(41, "biaodingmvzhixieru_orpbiaoding", 3000, 42));
    put(read(42, "biaodingmvzhixieruhouduqu_orpbiaoding", " 03 00 32 00 01", &C::toorpbiaodingxianshijiaoyan));
    // The dissolved-oxygen command's body comes from doCommand by calibration point, and its
    // branch also follows the point.
    Operation op43 = selected(read(43, "jiaozhunduzhizong_rongjieyang", nullptr, nullptr), doCommand);
    op43.branch = Branch::ByCalPoint;
    put(op43);
    put(repeating(read(44, "jiaozhundu_lingdian_rongjieyang", " 03 00 51 00 01",
                       &C::torongjieyangjiaozhunxianshishuju_lingdian),
                  Repeat::DoZero, 2000, true));
    Operation op45 = selected(read(45, "jiaozhundu_xielvnongdu_rongjieyang", nullptr,
                                   &C::torongjieyangjiaozhunxianshishuju_xielvnongdu),
                              doFirstRead);
    // Code 45 waits 1000 ms and then leads to 46, the second read for the same calibration point.
    op45.waitMs = 1000;
    op45.followUp = 46;
    put(op45);
    put(repeating(selected(read(46, "jiaozhundu_xielvnongdu2_rongjieyang", nullptr,
                                &C::torongjieyangjiaozhunxianshishuju_xielvnongdu2),
                           doSecondRead),
                  Repeat::DoSlope, 2000, true));
    put(payloadThen(47, "jiaozhunxieshuju_rongjieyang", 0, 48));
    Operation op48 = read(48, "jiaozhunxieshuju2_rongjieyang", " 06 00 56 00 00", nullptr);
    op48.branch = Branch::ByCalPoint;
    put(op48);
    // The turbidity tasks write register 0x0038: 1 here, 2 at code 55, 3 at code 58, and 0 at code
    // 52 to leave the task.
    put(literalThen(49, "jiaozhundudianzilingdian_zhuodu", " 06 00 38 00 01", 3000, 50));
    Operation op50 = repeating(read(50, "jiaozhundudianzilingdian2_zhuodu", " 03 00 39 00 01",
                                    &C::tozhuodujiaozhunxianshidianzijiaolingjieguo),
                               Repeat::ElectronicZero, 2000);
    op50.branch = Branch::ZeroPoll;
    put(op50);
    put(selected(read(51, "jiaozhundanweixuanze_zhuodu", nullptr, &C::tozhuodujiaozhunxianshidanweixuanzechenggong),
                 turbidityChannel));
    put(read(52, "jiaozhuntuichurenwuhao_zhuodu", " 06 00 38 00 00", &C::tozhuodujiaozhunrenwuhaotuichuchenggong));
    Operation op53 = repeating(read(53, "jiaozhundubiaozhunye_zhuodu", " 03 00 0E 00 03",
                                    &C::tozhuodujiaozhunxianshibiaoyeshicezhi),
                               Repeat::StandardLiquid, 2000);
    // Codes 53 and 56 set preWaitMs to 200; codes 56 and 61 also set slotWaitMs to 3000.
    op53.preWaitMs = 200;
    put(op53);
    put(payloadThen(54, "jiaozhunxierubiaoye_zhuodu", 3000, 55));
    put(literalThen(55, "jiaozhunbiaoyezhixieruhouduqu_zhuodu", " 06 00 38 00 02", 3000, 56));
    Operation op56 = read(56, "jiaozhunbiaoyezhixieruhouduqu2_zhuodu", " 03 00 3A 00 01",
                          &C::tozhuodujiaozhunxianshibiaoyejiaoyan);
    op56.slotWaitMs = 3000;
    op56.preWaitMs = 200;
    put(op56);
    put(payloadThen(57, "jiaozhunxiexuanfurenwuhao_zhuodu", 3000, 58));
    put(literalThen(58, "jiaozhunxuanfudushicezhi_zhuodu", " 06 00 38 00 03", 3000, 59));
    put(repeating(read(59, "jiaozhunxuanfudushicezhi2_zhuodu", " 03 00 0E 00 03",
                       &C::tozhuodujiaozhunxianshixfshicezhi),
                  Repeat::SsMeasure, 3000));
    put(payloadThen(60, "jiaozhunxuanfuxieru_zhuodu", 3000, 61));
    Operation op61 = read(61, "jiaozhunxuanfuxieruhouduqu_zhuodu", " 03 00 3C 00 01", &C::tozhuodujiaozhunxianshixfjiaozhun);
    op61.slotWaitMs = 3000;
    put(op61);
    // Codes 62 to 65 read each calibration as found; code 66 reads the same 24 live registers as
    // code 7 but sends the reply to a different signal.
    put(read(62, "biaodingduyuanzhi_phbiaoding", " 03 00 2C 00 0A", &C::tophbiaodingxianshiyuanzhi));
    put(read(63, "biaodingduyuanzhi_orpbiaoding", " 03 00 32 00 01", &C::toorpbiaodingxianshiyuanzhi));
    put(read(64, "jiaozhunduyuanzhi_rongjieyang", " 03 00 51 00 03", &C::torongjieyangjiaozhunxianshiyuanzhi));
    put(read(65, "jiaozhunduyuanzhi_zhuodu", " 03 00 3B 00 0D", &C::tozhuodujiaozhunxianshiyuanzhi));
    put(read(66, "jieguoduph_jiancha", " 03 00 02 00 18", &C::tobiaodingjieguoxianshiph));
    // Starts at 1, so row 0 keeps a null what; operationText checks the code before translating
    // it.
    for (size_t code = 1; code < t.size(); ++code)
        t[code].what = kWhat[code];
    // What each write's read-back is (a buffer choice's is its point's).
    for (const auto &w : {std::pair{5, 6}, {9, 10}, {12, 13}, {17, 18}, {20, 21}, {29, 31}, {30, 31}, {32, 34},
                          {33, 34}, {35, 37}, {36, 37}, {38, 39}, {41, 42}})
        t[size_t(w.first)].readBack = w.second;
    // The probe's tasks: register 0x0038 (turbidity, suspended solids) and 0x0056 (dissolved oxygen).
    for (int start : {49, 55, 58})
        t[size_t(start)].taskExit = 52;
    // Code 43, the dissolved-oxygen start, exits through code 48, which writes 0 to 0x0056; codes
    // 49, 55 and 58 exit through code 52, which writes 0 to 0x0038. Both exit rows are marked
    // endsTask.
    t[43].taskExit = 48;
    t[52].endsTask = true;
    t[48].endsTask = true;
    return t;
}

} // namespace

const Operation &operation(int code)
{
    // Built once, on the first call, as a function-local static; C++ makes that initialisation
    // thread-safe.
    static const std::array<Operation, kLastOpCode + 1> table = makeTable();
    // Out-of-range codes get row 0, whose code is 0, so operationText returns an empty string for
    // them.
    if (code < 0 || code > kLastOpCode)
        return table[0];
    return table[size_t(code)];
}

QString operationText(int code)
{
    const Operation &op = operation(code);
    // Translated under the "Operation" context, the same context QT_TRANSLATE_NOOP used to mark
    // the texts.
    return op.code ? QCoreApplication::translate("Operation", op.what) : QString();
}

QString requestText(const Operation &op, const RequestContext &c)
{
    // A write sends the page's frame as stored; if no frame was stored for the code, value() gives
    // an empty QString.
    if (op.payload)
        return c.payloads.value(op.code == 14 ? 12 : op.code);
    if (op.code == 1 && c.moduleType != 0)
        return QStringLiteral("ee dd cc"); // the digital sensor's own request: no address, no CRC
    // select wins over literal; a selector that returns null, such as doFirstRead at point 1,
    // gives an empty request.
    const char *body = op.select ? op.select(c) : op.literal;
    // Without a slave address the body's first item would be taken for one.
    if (!body || c.address.size() != 2)
        return QString();
    // Example: address "05" and body " 03 00 08 00 01" are joined into "05 03 00 08 00 01" and
    // handed to BuildFrame.
    return BuildFrame(c.address + QLatin1String(body));
}

RequestContext RequestContext::current(int code)
{
    // A snapshot taken when the request is asked for: address, module type, calibration point and
    // mode are copied from the globals now, so later changes to the globals do not reach this
    // context.
    RequestContext c;
    c.address = g_slaveAddress;
    c.moduleType = g_moduleType;
    c.doCalPoint = g_doCalPoint;
    c.doCalConfirmed = g_doCalConfirmed;
    c.turbidityMode = g_turbidityMode;
    // A chain's written steps are the frames the page filled in when it asked.
    for (int step = code, guard = 0; step > 0 && guard < 8; step = operation(step).followUp, ++guard)
        if (operation(step).payload)
            c.payloads.insert(step == 14 ? 12 : step, payloadSlot(step));
    // With code 29, the walk above stores the frames for 29 and 30 and stops at 31, a read with no
    // follow-up set; guard caps any walk at 8 steps.
    return c;
}

QString Reply::text() const
{
    return toResponseText(frame);
}
