/*
 * Turns a set of parts into one list of connections and makes them. wiring() returns every row as
 * a Wire of sender, SIGNAL string, receiver and slot string, using whatever pointers the
 * WiringParts holds, nullptr included. connectWiring walks that list and drops rows with a missing
 * end. It sends rows aimed at a hub slot with an operation code through a per-row HubRelay and
 * connects everything else directly. Because the names are strings, a misspelt or mismatched row
 * is found only when connect returns false, and connectWiring logs and counts each such row.
 */
#include "wiring.h"

#include "biaodingjieguo.h"
#include "changshangxinxi.h"
#include "chuankou.h"
#include "hubrelay.h"
#include "diandao_canshushezhi.h"
#include "mokuaishuxing.h"
#include "orp_biaoding.h"
#include "ph_biaoding.h"
#include "rongjieyang_canshushezhi.h"
#include "rongjieyang_jiaozhun.h"
#include "shishixianshi.h"
#include "tongxunshezhi.h"
#include "yali_canshushezhi.h"
#include "zhujiemian.h"
#include "zhuodu_canshushezhi.h"
#include "zhuodu_jiaozhun.h"

// Each request signal of a page reaches one operation of the hub, each result
// signal of the hub one slot of a page; navigation signals reach the main
// window's page-opening slots. A new page is new rows.
QVector<Wire> wiring(const WiringParts &p)
{
    // Short local names keep each row on one line; a part left nullptr in WiringParts stays
    // nullptr here, so its rows are still built and left for connectWiring to skip.
    zhujiemian *window = p.main;
    chuankou *hub = p.hub;
    tongxunshezhi *comm = p.comm;
    shishixianshi *live = p.live;
    mokuaishuxing *module = p.module;
    changshangxinxi *maker = p.maker;
    diandao_canshushezhi *conductivity = p.conductivity;
    yali_canshushezhi *depth = p.depth;
    rongjieyang_canshushezhi *oxygen = p.oxygen;
    zhuodu_canshushezhi *turbidity = p.turbidity;
    ph_biaoding *ph = p.ph;
    biaodingjieguo *result = p.result;
    orp_biaoding *orp = p.orp;
    rongjieyang_jiaozhun *doCal = p.doCal;
    zhuodu_jiaozhun *turbCal = p.turbCal;
    // Rows come mostly in pairs per page action: a page's request signal to a hub slot, and the
    // hub's matching display signal back to the page. Navigation rows end at the window's dakai...
    // slots, and some hub signals such as portStateChanged, operationFailed and stepWaiting fan
    // out to several pages. For one signal, Qt calls directly connected receivers in the order
    // they were connected, which is the order of these rows; portStateChanged, for instance,
    // reaches comm, then window, then live.
    return {
        {window, SIGNAL(jiaozhunduzhi_zhuodu()), turbCal, SLOT(duqushuju())},
        {window, SIGNAL(biaodingjieguoduzhi()), result, SLOT(duqushuju())},
        {window, SIGNAL(biaodingduzhi_ph()), ph, SLOT(duqushuju())},
        {hub, SIGNAL(tozhuodujiaozhunxianshixfjiaozhun()), turbCal, SLOT(xianshixfjiaozhun())},
        {turbCal, SIGNAL(tochuankouxierushuju_xf()), hub, SLOT(jiaozhunxuanfuxieru_zhuodu())},
        {turbCal, SIGNAL(tochuankouduxfshicezhi()), hub, SLOT(jiaozhunxiexuanfurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshixfshicezhi()), turbCal, SLOT(xianshixfshicezhi())},
        {turbCal, SIGNAL(tochuankouxiexfrenwuhao()), hub, SLOT(jiaozhunxiexuanfurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshibiaoyejiaoyan()), turbCal, SLOT(xianshibiaoyezhijiaoyan())},
        {turbCal, SIGNAL(tochuankouxierushuju_biaoye()), hub, SLOT(jiaozhunxierubiaoye_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshibiaoyeshicezhi()), turbCal, SLOT(xianshibiaozhunyeshicezhi())},
        {turbCal, SIGNAL(tochuankoudubiaozhunye()), hub, SLOT(jiaozhundubiaozhunye_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunrenwuhaotuichuchenggong()), turbCal, SLOT(renwuhaotuichuchenggong())},
        {turbCal, SIGNAL(tochuankoutuichurenwuhao()), hub, SLOT(jiaozhuntuichurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshidanweixuanzechenggong()), turbCal, SLOT(danweixuanzechenggong())},
        {turbCal, SIGNAL(tochuankoudanweixuanze()), hub, SLOT(jiaozhundanweixuanze_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshidianzijiaolingjieguo()), turbCal, SLOT(xianshidianzilingdian())},
        {turbCal, SIGNAL(tochuankoududianzilingdian()), hub, SLOT(jiaozhundudianzilingdian_zhuodu())},
        {doCal, SIGNAL(tochuankouxierushuju()), hub, SLOT(jiaozhunxieshuju_rongjieyang())},
        {doCal, SIGNAL(stopRepeating(int)), hub, SLOT(stopRepeating(int))},
        {turbCal, SIGNAL(stopRepeating(int)), hub, SLOT(stopRepeating(int))},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_xielvnongdu2()), doCal, SLOT(xianshishuju_xielvnongdu2())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_xielvnongdu()), doCal, SLOT(xianshishuju_xielvnongdu())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_lingdian()), doCal, SLOT(xianshishuju_lingdian())},
        {doCal, SIGNAL(tochuankouduqushuju()), hub, SLOT(jiaozhunduzhizong_rongjieyang())},
        {hub, SIGNAL(toorpbiaodingxianshijiaoyan()), orp, SLOT(xianshibiaodingjieguo())},
        {orp, SIGNAL(tochuankouxierumvzhibiaoding()), hub, SLOT(biaodingmvzhixieru_orpbiaoding())},
        {hub, SIGNAL(toorpbiaodingxianshimvzhi()), orp, SLOT(xianshishicemvzhi())},
        {orp, SIGNAL(toduquorpmvzhi()), hub, SLOT(biaodingduqumvzhi_orpbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijiaoyan_wendu()), ph, SLOT(xianshiwendujieguo())},
        {ph, SIGNAL(tochuanxiewendu()), hub, SLOT(biaodingxieruwendu_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_suan()), ph, SLOT(xianshibiaodingjieguo_suan())},
        {ph, SIGNAL(tochuankouxierumv_suan()), hub, SLOT(biaodingmvzhixieru_suan_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_zhong()), ph, SLOT(xianshibiaodingjieguo_zhong())},
        {ph, SIGNAL(tochuankouxierumv_zhong()), hub, SLOT(biaodingmvzhixieru_zhong_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_jian()), ph, SLOT(xianshibiaodingjieguo_jian())},
        {ph, SIGNAL(tochuankouxierumv_jian()), hub, SLOT(biaodingmvzhixieru_jian_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshimvzhi()), ph, SLOT(xianshimvzhi())},
        {ph, SIGNAL(toduqumvzhi()), hub, SLOT(biaodingmvzhiduqu_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshiwendu()), ph, SLOT(xianshiwendu())},
        {ph, SIGNAL(tochuankouduquwendu_phbiaoding()), hub, SLOT(biaodingduwenduzhi_phbiaoding())},
        {ph, SIGNAL(tochuankouduyuanzhi()), hub, SLOT(biaodingduyuanzhi_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshiyuanzhi()), ph, SLOT(xianshiyuanzhi())},
        {orp, SIGNAL(tochuankouduyuanzhi()), hub, SLOT(biaodingduyuanzhi_orpbiaoding())},
        {hub, SIGNAL(toorpbiaodingxianshiyuanzhi()), orp, SLOT(xianshiyuanzhi())},
        {doCal, SIGNAL(tochuankouduyuanzhi()), hub, SLOT(jiaozhunduyuanzhi_rongjieyang())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshiyuanzhi()), doCal, SLOT(xianshiyuanzhi())},
        {turbCal, SIGNAL(tochuankouduyuanzhi()), hub, SLOT(jiaozhunduyuanzhi_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshiyuanzhi()), turbCal, SLOT(xianshiyuanzhi())},
        {ph, SIGNAL(tozhudakaibiaodingjieguo()), window, SLOT(dakaibiaodingjieguo())},
        {ph, SIGNAL(phtozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {turbCal, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {doCal, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {orp, SIGNAL(orptozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {result, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {result, SIGNAL(tochuankouduph()), hub, SLOT(jieguoduph_jiancha())},
        {hub, SIGNAL(tobiaodingjieguoxianshiph()), result, SLOT(xianshijianchaph())},
        {hub, SIGNAL(operationFailed(int,int)), result, SLOT(xianshishibai(int,int))},
        {turbidity, SIGNAL(tochuankouhuifuchuchangshezhi_zhuodu()), hub, SLOT(canshuhuifuchuchangshezhi_zhuodu())},
        {window, SIGNAL(canshushezhiduzhi_zhuodu()), turbidity, SLOT(duqushuju())},
        {hub, SIGNAL(tocanshuxianshiguashuzhuangtai()), turbidity, SLOT(xianshiguashuazhuangtai())},
        {turbidity, SIGNAL(tochuankouguashuazhuangtai_zhuodu()), hub, SLOT(canshuduquguashuazhuangtai_zhuodu())},
        {hub, SIGNAL(tocanshuduquguashuazhuangtai()), turbidity, SLOT(guashuahouduquzhuangtai())},
        {turbidity, SIGNAL(tochuankouguaxijingtou_zhuodu()), hub, SLOT(canshuguaxijingtou_zhuodu())},
        {hub, SIGNAL(toxianshijiaoyanhuifuchuchang_zhuodu()), turbidity, SLOT(xianshichuchanghuifuchenggong())},
        {hub, SIGNAL(toxianshijiaoyancanshu_zhuodu()), turbidity, SLOT(xianshijiaoyan_danweishijian())},
        {turbidity, SIGNAL(tochuankouxierushuzhi_zhuodu()), hub, SLOT(canshushezhixieru_zhuodu())},
        {hub, SIGNAL(toxianshicanshu_zhuodu()), turbidity, SLOT(xianshishuju())},
        {turbidity, SIGNAL(tochuankouduqucanshushezhi_zhuodu()), hub, SLOT(canshushezhiduzhi_zhuodu())},
        {hub, SIGNAL(todianjixishuxianshijiaoyan()), oxygen, SLOT(chuankoutodianjixianshijiaoyan())},
        {oxygen, SIGNAL(tochuankouxiedianjixishu()), hub, SLOT(dianjixishuxiezhi())},
        {hub, SIGNAL(toxianshidianjishuju()), oxygen, SLOT(chuankoutodianjixianshuju())},
        {oxygen, SIGNAL(tochuankoududianjishuju()), hub, SLOT(dianjixishuduzhi())},
        {hub, SIGNAL(toxianshijiaoyancanshu_rongyang()), oxygen, SLOT(xianshijiaoyan1())},
        {oxygen, SIGNAL(tochuankouxierushuzhi_rongjieyang()), hub, SLOT(canshushezhixieru_rongjieyang())},
        {window, SIGNAL(canshushezhiduzhi_rongjieyang()), oxygen, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshicanshu_rongyang()), oxygen, SLOT(xianshishuju())},
        {oxygen, SIGNAL(tochuankouduqucanshushezhi_rongjieyang()), hub, SLOT(canshushezhiduzhi_rongjieyang())},
        {window, SIGNAL(canshushezhiduzhi_yali()), depth, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshijiaoyancanshu_diandao()), conductivity, SLOT(xianshicanshujiaoyan())},
        {conductivity, SIGNAL(tochuankouxieruzhi_diandao()), hub, SLOT(canshushezhixieru_diandao())},
        {window, SIGNAL(canshushezhiduzhi_diandao()), conductivity, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshicanshu_diandao()), conductivity, SLOT(xianshicanshu())},
        {conductivity, SIGNAL(toduqucanshushezhi_diandao()), hub, SLOT(canshushezhiduzhi_diandao())},
        {turbidity, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {oxygen, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {depth, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {conductivity, SIGNAL(tozhudakaishezhijiaozhun()), window, SLOT(dakaimokuaishuxing())},
        {module, SIGNAL(tozhudakaizhuodu_jiaozhun()), window, SLOT(dakaizhuodu_jiaozhun())},
        {module, SIGNAL(tozhudakairongjieyang_jiaozhun()), window, SLOT(dakairongjieyang_jiaozhun())},
        {module, SIGNAL(tozhudakaiorp_biaoding()), window, SLOT(dakaiorp_biaoding())},
        {module, SIGNAL(tozhudakaiph_biaoding()), window, SLOT(dakaiph_biaoding())},
        {module, SIGNAL(tozhudakaizhuodu_canshu()), window, SLOT(dakaizhuodu_canshu())},
        {module, SIGNAL(tozhudakairongjieyang_canshu()), window, SLOT(dakairongjieyang_canshu())},
        {module, SIGNAL(tozhudakaiyali_canshu()), window, SLOT(dakaiyali_canshu())},
        {module, SIGNAL(tozhudakaidiandaolv_canshu()), window, SLOT(dakaidiandaolv_canshu())},
        {hub, SIGNAL(toshishixianshishuju()), live, SLOT(xianshishuju())},
        {live, SIGNAL(tochuankouduqushuju()), hub, SLOT(shishixianshi_duzhi())},
        {hub, SIGNAL(tomokuaijianyancanshu()), module, SLOT(xianshishezhijieguo())},
        {module, SIGNAL(toxinghaoxieru()), hub, SLOT(mokuaishuxing_xieru())},
        {hub, SIGNAL(tomokuaishuxingxianshishuju()), live, SLOT(xianshicanshuleixing())},
        {comm, SIGNAL(tochuanganqixieru()), hub, SLOT(chuanganqixieru())},
        {comm, SIGNAL(tomokuaixieru()), hub, SLOT(mokuaixieru())},
        {hub, SIGNAL(toshishixianshishibai()), live, SLOT(xianshiduqushibai())},
        {hub, SIGNAL(tozhuxianlvdeng_chuankou()), window, SLOT(xianshilvdeng())},
        {hub, SIGNAL(tozhuxianhongdeng_chuankou()), window, SLOT(xianshihongdeng())},
        {comm, SIGNAL(tozhuxianlvdeng()), window, SLOT(xianshilvdeng())},
        {comm, SIGNAL(tozhuxianhongdeng()), window, SLOT(xianshihongdeng())},
        {hub, SIGNAL(totongxunshezhixinbotelv()), comm, SLOT(on_bt_duqu_clicked())},
        {hub, SIGNAL(totongxinshezhixianshishuju()), comm, SLOT(xianshishuju())},
        {hub, SIGNAL(totongxinshezhichuankoudabukai()), comm, SLOT(chuankoudabukai())},
        {hub, SIGNAL(toxianshiduqushibai()), comm, SLOT(xianshiduqushibai())},
        {comm, SIGNAL(toduqubotelv()), hub, SLOT(duqubotelv())},
        {maker, SIGNAL(tozhudakaitongxun()), window, SLOT(dakaitongxunshezhi())},
        {window, SIGNAL(shishixianshiduzhi()), hub, SLOT(duquceliangcanshu())},
        {module, SIGNAL(tozhudakaishishixianshi()), window, SLOT(dakaichangshangxinxi())},
        {window, SIGNAL(mokuaishuxingduzhi()), module, SLOT(duqushuju())},
        {live, SIGNAL(tozhudakaimokuaishuxing()), window, SLOT(dakaimokuaishuxing())},
        {comm, SIGNAL(tozhudakaimokuaishuxing()), window, SLOT(dakaishishixianshi())},
        {comm, SIGNAL(dakaichuankou()), hub, SLOT(on_pushButton_clicked())},
        {hub, SIGNAL(portStateChanged(bool)), comm, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(portConnecting(QString)), comm, SLOT(showConnecting(QString))},
        {hub, SIGNAL(portStateChanged(bool)), window, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(totongxunshezhichuankouduankai()), comm, SLOT(chuankouduankai())},
        {hub, SIGNAL(totongxunshezhichuankouduankai()), window, SLOT(dakaitongxunshezhi())},
        {hub, SIGNAL(portStateChanged(bool)), live, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(lineClaimed(bool)), live, SLOT(showLineClaimed(bool))},
        {hub, SIGNAL(operationFailed(int,int)), comm, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), live, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), module, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), conductivity, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), oxygen, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), turbidity, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), ph, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), orp, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), doCal, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), turbCal, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(userError(QString,QString)), window, SLOT(showLinkError(QString,QString))},
        {hub, SIGNAL(stepWaiting(int,int)), module, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), conductivity, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), oxygen, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), turbidity, SLOT(showWaiting(int,int))},
    };
}

// Each row takes one of three routes, chosen by its receiver and slot name. A hub slot with an
// operation code goes through a new HubRelay's ask(), the hub's stopRepeating goes through a
// relay's stopRepeating(int), and every other row is connected as written.
int connectWiring(const WiringParts &parts)
{
    // Counts only rows that were attempted; rows skipped for a missing end add nothing.
    int failed = 0;
    for (const Wire &w : wiring(parts)) {
        // This test must come before the hub comparison below: when parts.hub is nullptr, a row
        // whose receiver is also nullptr would otherwise equal it. In a page test with only ph and
        // hub given, every row naming window, turbCal or another page is dropped here.
        if (!w.sender || !w.receiver)
            continue; // a part this caller does not have
        bool ok = false;
        // A page's request reaches the hub through a relay that names the page as its asker.
        QByteArray method(w.method + 1);
        method.truncate(method.indexOf('('));
        // Only rows aimed at the hub are looked up in operationOfSlot; a code of 0, whether from
        // another receiver or from a hub slot without one, means no ask() relay.
        const int code = w.receiver == parts.hub ? operationOfSlot(method) : 0;
        if (code) {
            // Each such row gets its own relay built with the code; the page's signal goes to the
            // relay's ask(), so the hub slot named in the row serves only to find the code and is
            // never connected itself.
            ok = QObject::connect(w.sender, w.signal, new HubRelay(parts.hub, w.sender, code), SLOT(ask()));
        } else if (w.receiver == parts.hub && method == "stopRepeating") {
            ok = QObject::connect(w.sender, w.signal, new HubRelay(parts.hub, w.sender, 0), SLOT(stopRepeating(int)));
        } else {
            // Hub-to-page, page-to-window and window-to-page rows, and hub slots with no operation
            // code other than stopRepeating, connect straight to the named slot.
            ok = QObject::connect(w.sender, w.signal, w.receiver, w.method);
        }
        // String-based connect reports an unknown or mismatched signal or slot name by returning
        // false at run time, not at compile time, so this is where a mistyped row shows up.
        if (!ok) {
            ++failed;
            // The + 1 again drops the type-code character, so the log shows a bare signature such
            // as toduqumvzhi(); for relayed rows it names the row's receiver, the hub, not the
            // relay.
            qCritical("wiring: cannot connect %s::%s to %s::%s", w.sender->metaObject()->className(), w.signal + 1,
                      w.receiver->metaObject()->className(), w.method + 1);
        }
    }
    // Zero means every attempted row connected; skipped rows never raise it.
    return failed;
}
