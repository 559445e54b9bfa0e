#include "shell/HttpClient.h"

#include "shell/Errors.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <functional>

namespace brinvale {

namespace {

// Bytes the network layer may hold ahead of the reader; the body is never held whole.
constexpr qint64 kReadBuffer = 256 * 1024;

HttpError TimeoutError() { return {Err::TimeOut, ErrorDescription(Err::TimeOut)}; }

// How often a wait looks whether the user asked to stop: soon enough to feel at once.
constexpr int kStopPollMs = 50;

// A request that could not even start (an address that is no http/https address).
class FailedReply : public HttpReply {
public:
    explicit FailedReply(QString why) : error_{Err::DeviceIO, std::move(why)} {}
    bool WaitForHeaders() override { return false; }
    QString Header(const QByteArray&) const override { return {}; }
    int Status() const override { return 0; }
    bool Secure() const override { return false; }
    QByteArray ReadChunk(qint64, HttpError& error) override {
        error = error_;
        return {};
    }
    HttpError Error() const override { return error_; }
    void Abort() override {}
    void StopWhen(std::function<bool()>) override {}

private:
    HttpError error_;
};

class NetworkReply : public HttpReply {
public:
    NetworkReply(QNetworkReply* reply, const HttpLimits& limits)
        : reply_(reply), limits_(limits), scheme_(reply->url().scheme().toLower()) {
        sinceStart_.start();
        reply_->setReadBufferSize(kReadBuffer);
        // A redirect is followed only within the scheme asked for: never from https down to
        // http, nor from http up to a https answer that would pass for a checked one.
        QObject::connect(reply_, &QNetworkReply::redirected, reply_, [this](const QUrl& to) {
            if (to.scheme().toLower() == scheme_) {
                emit reply_->redirectAllowed();
            } else {
                redirectRefused_ = true;
                reply_->abort();
            }
        });
    }
    ~NetworkReply() override {
        reply_->disconnect();
        Stop();
        delete reply_;
    }

    bool WaitForHeaders() override {
        Wait([this] { return (StatusValid() && !Redirecting()) || reply_->isFinished(); });
        if (RedirectFailed() || timedOut_ || stopped_) return false;
        // Headers that came before a broken connection still count: the body read then fails.
        return StatusValid();
    }

    QString Header(const QByteArray& name) const override {
        return QString::fromLatin1(reply_->rawHeader(name));
    }

    int Status() const override {
        return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    bool Secure() const override {
        return scheme_ == "https" && reply_->url().scheme().toLower() == "https" &&
               StatusValid() && !NetworkFailure();
    }

    QByteArray ReadChunk(qint64 max, HttpError& error) override {
        if (max <= 0) return {};
        Wait([&] {
            if (pending_.size() < max) Drain();
            return pending_.size() >= max || reply_->isFinished();
        });
        if (pending_.size() < max) Drain();  // the last bytes of a finished reply
        if (const HttpError e = Error()) {
            error = e;
            return {};
        }
        const QByteArray chunk = pending_.left(max);
        pending_.remove(0, chunk.size());
        delivered_ += chunk.size();
        // A connection closed early can pass for the end of the body: the announced length tells.
        const qint64 length = Announced();
        if (chunk.isEmpty() && length >= 0 && delivered_ < length) {
            error = {Err::DeviceIO, "The connection closed before the whole body arrived"};
            return {};
        }
        return chunk;
    }

    HttpError Error() const override {
        if (timedOut_) return TimeoutError();
        if (stopped_) return {Err::DeviceIO, "The request was stopped"};
        if (RedirectFailed()) return {Err::DeviceIO, "The site redirected the request elsewhere"};
        if (!NetworkFailure()) return {};
        if (reply_->error() == QNetworkReply::TimeoutError) return TimeoutError();
        return {Err::DeviceIO, reply_->errorString()};
    }

    void Abort() override {
        aborted_ = true;
        Stop();
    }

    void StopWhen(std::function<bool()> requested) override { stopRequested_ = std::move(requested); }

private:
    // A reply that already carries an error status is left alone (aborting it as well makes the
    // network layer report its error twice); deleting it ends the transfer.
    void Stop() {
        if (reply_->isFinished()) return;
        if (reply_->error() == QNetworkReply::NoError && Status() < 400) reply_->abort();
    }

    // Takes every byte the network layer holds. With a read-buffer limit this Qt stops reading
    // from the socket once the limit is reached and starts again only when a read asks for more
    // than its buffer holds: reading exactly a chunk at a time from a full buffer never frees
    // the room, and the transfer stalls at the limit. Reading all that is there always does.
    void Drain() {
        if (reply_->bytesAvailable() > 0) pending_ += reply_->readAll();
    }

    qint64 Announced() const {
        bool ok = false;
        const qint64 n = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        return ok ? n : -1;
    }

    bool StatusValid() const {
        return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }

    // The answer so far is a redirect the network layer goes on to follow or refuse: the real
    // headers are still to come (the status is set before the redirect is looked at).
    bool Redirecting() const {
        static constexpr int kFollowed[] = {301, 302, 303, 305, 307, 308};
        return !reply_->isFinished() && std::ranges::find(kFollowed, Status()) != std::end(kFollowed) &&
               reply_->hasRawHeader("Location");
    }

    // A redirect to another scheme (refused here, or from https to http by the network layer
    // itself) or too many of them: the answer in hand is no answer to the request.
    bool RedirectFailed() const {
        return redirectRefused_ || reply_->error() == QNetworkReply::InsecureRedirectError ||
               reply_->error() == QNetworkReply::TooManyRedirectsError;
    }

    // Connection, transport and proxy failures and failed redirects. Error statuses of the
    // server (404, 500) are answers: the caller looks at Status().
    bool NetworkFailure() const {
        if (aborted_ || RedirectFailed()) return true;
        const int e = reply_->error();
        return e > 0 && e < 200;
    }

    // Runs the event loop until `done`, the reply has finished, nothing has arrived for the
    // quiet time-out, or the request's deadline has passed (the request is then aborted and
    // counts as timed out).
    void Wait(const std::function<bool()>& done) {
        QElapsedTimer quiet;
        quiet.start();
        while (!done() && !reply_->isFinished()) {
            if (stopRequested_ && stopRequested_()) {
                stopped_ = true;
                reply_->abort();
                return;
            }
            const qint64 left =
                std::min(limits_.quietMs - quiet.elapsed(),
                         RequestDeadlineMs(limits_, Announced()) - sinceStart_.elapsed());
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
            QObject::connect(reply_, &QNetworkReply::redirected, &loop, wake);
            QObject::connect(reply_, &QNetworkReply::finished, &loop, wake);
            // A stop can be asked for while nothing arrives: the wait wakes to look.
            const qint64 wait = stopRequested_ ? std::min<qint64>(left, kStopPollMs) : left;
            QTimer::singleShot(int(std::min<qint64>(wait, INT_MAX)), &loop, &QEventLoop::quit);
            loop.exec();
            if (progress) quiet.restart();
        }
    }

    QNetworkReply* reply_;
    HttpLimits limits_;
    QString scheme_;
    QElapsedTimer sinceStart_;
    // Bytes taken from the network layer and not yet handed out: less than a chunk plus the
    // read-buffer limit, so the body is never held whole.
    QByteArray pending_;
    qint64 delivered_ = 0;
    bool timedOut_ = false;
    bool aborted_ = false;
    bool stopped_ = false;
    std::function<bool()> stopRequested_;
    bool redirectRefused_ = false;
};

}  // namespace

qint64 RequestDeadlineMs(const HttpLimits& limits, qint64 announced) {
    if (limits.minimumRate <= 0 || announced <= 0) return limits.deadlineMs;
    // In floating point: an absurd announced length must not overflow.
    const double ms = double(limits.deadlineMs) + double(announced) * 1000.0 / double(limits.minimumRate);
    return qint64(std::min(ms, 1e15));
}

NetworkHttpClient::NetworkHttpClient(QList<QSslCertificate> trusted)
    : manager_(std::make_unique<QNetworkAccessManager>()), trusted_(std::move(trusted)) {}

NetworkHttpClient::~NetworkHttpClient() = default;

std::unique_ptr<HttpReply> NetworkHttpClient::Get(const QString& url, const HttpHeaders& headers,
                                                  const HttpLimits& limits) {
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return std::make_unique<FailedReply>("Invalid address: " + url);
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Each redirect is looked at by the reply, which follows it only within the same scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    if (!trusted_.isEmpty()) {
        // These authorities alone: the system's are not loaded on demand either.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(trusted_);
        request.setSslConfiguration(ssl);
    }
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    return std::make_unique<NetworkReply>(manager_->get(request), limits);
}

}  // namespace brinvale
