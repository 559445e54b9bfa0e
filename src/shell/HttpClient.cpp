#include "shell/HttpClient.h"

#include "shell/Errors.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace brinvale {

namespace {

// Bytes the network layer may hold ahead of the reader; the body is never held whole.
constexpr qint64 kReadBuffer = 256 * 1024;

HttpError TimeoutError() { return {Err::TimeOut, ErrorDescription(Err::TimeOut)}; }

// A request that could not even start (an address that is no http/https address).
class FailedReply : public HttpReply {
public:
    explicit FailedReply(QString why) : error_{Err::DeviceIO, std::move(why)} {}
    bool WaitForHeaders() override { return false; }
    QString Header(const QByteArray&) const override { return {}; }
    int Status() const override { return 0; }
    QByteArray ReadChunk(qint64, HttpError& error) override {
        error = error_;
        return {};
    }
    HttpError Error() const override { return error_; }
    void Abort() override {}

private:
    HttpError error_;
};

class NetworkReply : public HttpReply {
public:
    NetworkReply(QNetworkReply* reply, int timeoutMs) : reply_(reply), timeoutMs_(timeoutMs) {
        reply_->setReadBufferSize(kReadBuffer);
    }
    ~NetworkReply() override {
        reply_->disconnect();
        Stop();
        delete reply_;
    }

    bool WaitForHeaders() override {
        Wait([this] { return StatusValid() || reply_->isFinished(); });
        // Headers that came before a broken connection still count: the body read then fails.
        return StatusValid();
    }

    QString Header(const QByteArray& name) const override {
        return QString::fromLatin1(reply_->rawHeader(name));
    }

    int Status() const override {
        return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    QByteArray ReadChunk(qint64 max, HttpError& error) override {
        if (max <= 0) return {};
        Wait([&] { return reply_->bytesAvailable() >= max || reply_->isFinished(); });
        if (const HttpError e = Error()) {
            error = e;
            return {};
        }
        const QByteArray chunk = reply_->read(max);
        delivered_ += chunk.size();
        // A connection closed early can pass for the end of the body: the announced length tells.
        bool announced = false;
        const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (chunk.isEmpty() && announced && delivered_ < length) {
            error = {Err::DeviceIO, "The connection closed before the whole body arrived"};
            return {};
        }
        return chunk;
    }

    HttpError Error() const override {
        if (timedOut_) return TimeoutError();
        if (!NetworkFailure()) return {};
        if (reply_->error() == QNetworkReply::TimeoutError) return TimeoutError();
        return {Err::DeviceIO, reply_->errorString()};
    }

    void Abort() override {
        aborted_ = true;
        Stop();
    }

private:
    // A reply that already carries an error status is left alone (aborting it as well makes the
    // network layer report its error twice); deleting it ends the transfer.
    void Stop() {
        if (reply_->isFinished()) return;
        if (reply_->error() == QNetworkReply::NoError && Status() < 400) reply_->abort();
    }

    bool StatusValid() const {
        return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }

    // Connection, transport and proxy failures. Error statuses of the server (404, 500) are
    // answers: the caller looks at Status().
    bool NetworkFailure() const {
        if (aborted_) return true;
        const int e = reply_->error();
        return e > 0 && e < 200;
    }

    // Runs the event loop until `done`, the reply has finished, or nothing has arrived for the
    // time-out (the request is then aborted and counts as timed out).
    void Wait(const std::function<bool()>& done) {
        QElapsedTimer quiet;
        quiet.start();
        while (!done() && !reply_->isFinished()) {
            const qint64 left = timeoutMs_ - quiet.elapsed();
            if (left <= 0) {
                timedOut_ = true;
                reply_->abort();
                return;
            }
            QEventLoop loop;
            bool progress = false;
            auto wake = [&] {
                progress = true;
                loop.quit();
            };
            QObject::connect(reply_, &QIODevice::readyRead, &loop, wake);
            QObject::connect(reply_, &QNetworkReply::metaDataChanged, &loop, wake);
            QObject::connect(reply_, &QNetworkReply::finished, &loop, wake);
            QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
            loop.exec();
            if (progress) quiet.restart();
        }
    }

    QNetworkReply* reply_;
    int timeoutMs_;
    qint64 delivered_ = 0;
    bool timedOut_ = false;
    bool aborted_ = false;
};

}  // namespace

NetworkHttpClient::NetworkHttpClient(int timeoutMs)
    : manager_(std::make_unique<QNetworkAccessManager>()), timeoutMs_(timeoutMs) {}

NetworkHttpClient::~NetworkHttpClient() = default;

std::unique_ptr<HttpReply> NetworkHttpClient::Get(const QString& url, const HttpHeaders& headers) {
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::make_unique<FailedReply>("Invalid address: " + url);
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    return std::make_unique<NetworkReply>(manager_->get(request), timeoutMs_);
}

}  // namespace brinvale
