#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the update check: one request per
// connection, answers from a table of routes, and records every request it was sent.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace brinvale::test {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;  // besides Content-Length
        qint64 announced = -1;       // Content-Length sent; -1: the body's size
        bool noContentLength = false;
        qint64 stallAfter = -1;      // body bytes sent before the server goes quiet for good
        bool silent = false;         // accepts the request and never answers
    };
    struct Request {
        QString path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };

    // A plain file as a web server gives it, with a Last-Modified header.
    static Route File(const QByteArray& body) {
        Route r;
        r.body = body;
        r.headers = {{"Last-Modified", "Wed, 21 Oct 2026 07:28:00 GMT"}};
        return r;
    }

    LoopbackHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) Serve(s);
        });
    }

    // "http://127.0.0.1:<port>/<path>"
    QString Url(const QString& path = {}) const {
        return QString("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }

    QMap<QString, Route> routes;  // by path, without the leading "/"
    QList<Request> requests;

    QStringList Paths() const {
        QStringList out;
        for (const Request& r : requests) out << r.path;
        return out;
    }

private:
    void Serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request req;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.path = QString::fromLatin1(first.value(1)).mid(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    req.headers[lines[i].left(colon).trimmed().toLower()] =
                        lines[i].mid(colon + 1).trimmed();
            }
            requests << req;
            Answer(socket, routes.value(req.path, Route{404, "not here", {}, -1, false, -1, false}));
        });
    }

    void Answer(QTcpSocket* socket, const Route& r) {
        if (r.silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
        for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
        if (!r.noContentLength)
            head += "Content-Length: " +
                    QByteArray::number(r.announced >= 0 ? r.announced : r.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (r.stallAfter >= 0) {
            socket->write(r.body.left(r.stallAfter));
            return;  // stays open and quiet
        }
        socket->write(r.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
};

}  // namespace brinvale::test
