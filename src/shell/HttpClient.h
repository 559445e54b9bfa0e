#pragma once
// HTTP GET for the update check: request headers, response headers, the body read in chunks,
// a quiet time-out on every wait and an overall deadline on every request. Each wait gives the
// event loop its turns, so the windows keep painting and their buttons respond while a request
// runs. Tests use a loopback server.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace brinvale {

// A failed request or read. `number` 35761 is the time-out; other failures carry 57 and the
// network layer's own description.
struct HttpError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// How long one request may take. `quietMs` is the longest wait for any progress (connecting,
// the headers, the next bytes of the body); `deadlineMs` bounds the whole request from its
// start, however the bytes trickle in. With `minimumRate` (bytes a second) the deadline grows
// by one second for every `minimumRate` bytes the response announces, so that a large body
// at an ordinary speed is not cut off while a trickle still is.
struct HttpLimits {
    int quietMs = 10000;
    int deadlineMs = 30000;
    qint64 minimumRate = 0;
};

// The deadline of a request whose response announced `announced` bytes (-1: nothing announced).
qint64 RequestDeadlineMs(const HttpLimits& limits, qint64 announced);

// One running GET.
class HttpReply {
public:
    virtual ~HttpReply() = default;
    // Waits until the response headers are in, the request failed or it timed out; false
    // when no response headers came (then Error() says why).
    virtual bool WaitForHeaders() = 0;
    // A response header by name, compared without regard to case; empty when missing.
    virtual QString Header(const QByteArray& name) const = 0;
    // The HTTP status, 0 before a response.
    virtual int Status() const = 0;
    // True when the response came over https from a certificate the client trusts. Redirects
    // never change the scheme, so this is the scheme of the address asked for.
    virtual bool Secure() const = 0;
    // The next at most `max` bytes of the body. Waits until that many are there or the body has
    // ended, so a short chunk means the end; empty at the end. On failure returns nothing and
    // sets `error`.
    virtual QByteArray ReadChunk(qint64 max, HttpError& error) = 0;
    virtual HttpError Error() const = 0;
    // Ends the request; nothing more is read.
    virtual void Abort() = 0;
    // Every wait of this request also ends, and the request with it, as soon as `requested`
    // turns true (the user's Stop), even while nothing arrives. A wait it ends fails.
    virtual void StopWhen(std::function<bool()> requested) = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET with the given extra request headers; never served from a cache. A redirect
    // to another scheme is refused (the request then fails).
    virtual std::unique_ptr<HttpReply> Get(const QString& url, const HttpHeaders& headers,
                                           const HttpLimits& limits = {}) = 0;
};

// The real client over QNetworkAccessManager. https is checked against the system's
// certificate authorities, or against `trusted` alone when it is given (tests).
class NetworkHttpClient : public HttpClient {
public:
    explicit NetworkHttpClient(QList<QSslCertificate> trusted = {});
    ~NetworkHttpClient() override;
    std::unique_ptr<HttpReply> Get(const QString& url, const HttpHeaders& headers,
                                   const HttpLimits& limits = {}) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    QList<QSslCertificate> trusted_;
};

}  // namespace brinvale
