#pragma once
// HTTP GET for the update check: request headers, response headers, the body read in chunks,
// and a time-out on every wait. Each wait gives the event loop its turns, so the windows keep
// painting and their buttons respond while a request runs. Tests use a loopback server.

#include <QByteArray>
#include <QList>
#include <QString>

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
    // The next at most `max` bytes of the body. Waits until that many are there or the body has
    // ended, so a short chunk means the end; empty at the end. On failure returns nothing and
    // sets `error`.
    virtual QByteArray ReadChunk(qint64 max, HttpError& error) = 0;
    virtual HttpError Error() const = 0;
    // Ends the request; nothing more is read.
    virtual void Abort() = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET with the given extra request headers; never served from a cache.
    virtual std::unique_ptr<HttpReply> Get(const QString& url, const HttpHeaders& headers) = 0;
};

// The real client over QNetworkAccessManager. `timeoutMs` is the longest wait for any progress
// (connect, headers, the next bytes of the body).
class NetworkHttpClient : public HttpClient {
public:
    explicit NetworkHttpClient(int timeoutMs = 10000);
    ~NetworkHttpClient() override;
    std::unique_ptr<HttpReply> Get(const QString& url, const HttpHeaders& headers) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    int timeoutMs_;
};

}  // namespace brinvale
