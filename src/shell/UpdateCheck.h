#pragma once
// The update check of the start procedure: asks the update sites for their version file, offers
// a newer version, downloads the installer in chunks with progress, and starts it only when the
// version file and the installer both came over https and the installer matches the SHA-256
// the version file gives for it.

#include "model/ModBrinvale.h"
#include "shell/AppServices.h"
#include "shell/HttpClient.h"
#include "shell/modStartUp.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace brinvale {

// --- The version file: fields separated by commas or line ends; blanks before a field are
// skipped; a field in double quotes may hold commas; an unquoted field loses its trailing blanks.
QStringList VersionFileFields(const QString& text);

struct OfferedVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    // CR LF before each release-note item.
    QString notes;
    // The installer's SHA-256 in lower-case hex, from a field "SHA256:<64 hex digits>"; empty
    // when the file gives none. That field is no release note.
    QString sha256;
    int Number() const { return major * 10000 + minor * 100 + revision; }
};

// Reads fields 1 to 3 as whole numbers (type mismatch or overflow raised otherwise) and the rest
// as release notes or the checksum.
OfferedVersion ParseVersionFile(const QString& text);

// Bytes of a text file as text: UTF-8 when valid, otherwise Windows-1252's Latin-1 part.
QString DecodeVersionFile(const QByteArray& bytes);

// --- Small helpers of the download.
// "512 kb" below 1024 kb, "2.3 mb" from there on.
QString FormatBytes(double N);
// X rounded to the nearest multiple of Step, halves away from zero; X itself when Step is 0.
double RoundTo(double X, double Step);
// The number at the start of a header value ("5000", " 12.5abc"), 0 when none.
double LeadingNumber(const QString& text);
// "512 kb of 2.3 mb - 12 secs remaining" (received above 0).
QString TimeRemainingText(double received, double size, double elapsedSeconds);
// A result code in upper-case hex, a negative one as its 32-bit two's complement.
QString HexCode(qint64 code);
// The system's folder for temporary files, ending with "/".
QString GetTempFolder();

// What the check needs of the start window (dlgSplash).
class UpdateWindow {
public:
    virtual ~UpdateWindow() = default;
    virtual void AddToLog(const QString& Text) = 0;
    virtual void SetDownloadVisible(bool visible) = 0;
    virtual void SetDownloadPercent(int percent) = 0;
    virtual void SetTimeRemaining(const QString& text) = 0;
};

// How long the update check's requests may take. The probe and the version file: 10 s without
// progress, 30 s in all. The installer: 10 s without progress, and 30 s plus one second for
// every 8 KiB it announces (an average of 64 kbit/s), so a large installer on a slow line
// still arrives while a site that trickles bytes cannot hold the start window for long.
struct UpdateLimits {
    HttpLimits version{10000, 30000, 0};
    HttpLimits installer{10000, 30000, 8192};
};

// The results of DownloadFile.
enum DownloadResult { DownloadFinished = 0, DownloadFailed = 1, DownloadStopped = 2 };

class UpdateCheck {
public:
    UpdateCheck(ModBrinvale& m, AppServices& services, HttpClient& http, UpdateWindow& window,
                const ProgramVersion& version = {}, const UpdateLimits& limits = {});
    ~UpdateCheck();

    // The whole check over m.UpdateSites, logging each step.
    void Run();

    // The probe: characters 6 to 25 of the response's "Last-modified" header; empty when the
    // site did not answer or gave no such header.
    QString GetLastModified(const QString& Url);
    // Downloads the installer into UpdateFile. It is offered to be started only when it matches
    // `sha256` and both it and its version file (`versionSecure`) came over https; otherwise
    // it is kept and the user is told where.
    void DownloadUpdate(const QString& Url, const QString& sha256, bool versionSecure);
    // The chunked download into Dest, written under a temporary name and put in place only when
    // complete and, when `sha256` is given, matching it. `secure`: it came over https.
    DownloadResult DownloadFile(const QString& Url, const QString& Dest, const QString& sha256,
                                bool& secure);

    // The private folder of this run's downloads (made on first use), ending with "/".
    QString DownloadFolder();

    QString VersionFile;
    QString VersionURL;
    QString UpdateFile;

private:
    // Fetches the version file into VersionFile; false (after the log line) when that failed.
    // `secure`: it came over https.
    bool FetchVersionFile(const QString& siteName, bool& secure);

    ModBrinvale& m_;
    AppServices& services_;
    HttpClient& http_;
    UpdateWindow& window_;
    ProgramVersion version_;
    UpdateLimits limits_;
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace brinvale
