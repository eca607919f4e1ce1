#pragma once
// A request to the probe is a value, made whole when it is asked: what it
// asks, of which address, with which bytes, at which rate, for whom. Nothing
// of it is read from the shared state when it leaves, so a page that changes
// the address or a payload slot after asking changes nothing on the line.
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

// What the shared state said when the first step of a chain was asked. The
// chain's later steps, its repeats and its read-backs are made from this.
struct RequestContext {
    QString address;        // two hex digits, the first item of every frame
    int moduleType = 0;     // 0 "1000 module", 1 "Digital sensor"
    int doCalPoint = 0;     // dissolved-oxygen calibration point
    int doCalConfirmed = 0; // 1: no repeating read after the write
    int turbidityMode = 0;  // 1 turbidity, 2 suspended solids
    QHash<int, QString> payloads; // the payload slots of the chain's steps

    // The shared state now, with the payload slots of code and its follow-ups.
    static RequestContext current(int code);
};

struct Request {
    enum Kind {
        Operation, // one of the catalogue's operations, with its answer branch
        Manual,    // a frame typed by hand: its answer only lands in g_response
        Quiet,     // a bus-scan read: silence is expected and tells no page
        Bare,      // a step sent for a page that has gone (ending a probe task): no branch, no page told
    };
    quint64 id = 0;
    Kind kind = Operation;
    int code = 0;        // the operation (0 for a manual or scan frame)
    QString text;        // the frame text as it goes out
    QString rate;        // the line rate it was made for ("" for any)
    int expectedLength = 0; // of the answer, in bytes (0: not a Modbus request)
    int pollMs = 500;
    int timeoutMs = 10000;
    QPointer<QObject> asker;
    RequestContext context;
    bool recovery = false; // a read-back after a write whose outcome is unknown
    int chain = 0;         // the chain it is a step of (0: none yet)
    bool replyOnly = false; // heard only through its reply: no page signal, no baud-rate search

    QString address() const { return context.address; }
};

// How a request ended, handed to its asker with the request itself.
struct Reply {
    Request request;
    bool answered = false; // the answer came and passed every check
    int exception = 0;     // otherwise: the probe's exception code, or a LinkFailure value
    QByteArray frame;      // the answer as it came

    QString text() const;  // the answer as response text
};
