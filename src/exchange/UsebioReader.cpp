/*
 * Reads a USEBIO event with libxml2 into names, boards, LIN lines and traveller records.
 * ReadUsebio parses the bytes with an entity loader of its own, checks that a club and an event
 * are there, and walks the event's children; the first SESSION or PARTICIPANTS child starts one
 * pass by ReadNames and ReadBoards over the whole document. GetAbbreviations then settles the
 * scoring names from what the walk collected, so it has to come last. CheckXmlText stands apart
 * and works on the raw bytes, without parsing them.
 */
#include "exchange/UsebioReader.h"

#include "exchange/LinText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cmath>
#include <memory>
#include <set>

namespace brinvale {

namespace {

// The DTD text and the warnings of the read in progress: libxml2's entity loader is a plain
// function, process-wide, set for the length of one read.
struct LoaderState {
    const QByteArray* dtd = nullptr;
    QString warning;
};
// The loader's signature has no room for a caller's own data, so the state reaches it through this
// pointer. Being per thread, it is null for a parse running on another thread, which then gets no
// external entity.
thread_local LoaderState* currentLoader = nullptr;

// Every external entity goes through here: a USEBIO DTD (by its file name, wherever the
// declaration says it lives) is our copy; nothing else is read, and never from the network.
xmlParserInputPtr LocalEntityLoader(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    LoaderState* state = currentLoader;
    // Only the part after the last slash is compared, so the folder or host named in the
    // declaration plays no role. A null url gives an empty name, which does not match.
    const QString name = QFileInfo(QString::fromUtf8(url ? url : "")).fileName();
    static const QRegularExpression usebioDtd("^usebio.*\\.dtd$",
                                              QRegularExpression::CaseInsensitiveOption);
    if (state && state->dtd && usebioDtd.match(name).hasMatch())
        return xmlNewStringInputStream(ctxt, reinterpret_cast<const xmlChar*>(state->dtd->constData()));
    // Each refused entity overwrites the text, so the warning names the last one.
    if (state) state->warning = "The DTD " + QString::fromUtf8(url ? url : "") + " was not read";
    return nullptr;
}

// This and the next two deleters let unique_ptr release libxml2 objects with the library's own
// functions, on every return path.
struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct XPathContextDeleter {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectDeleter {
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

QString Name(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

QString Text(const xmlNode* n) {
    // libxml2 hands over a newly allocated string that the caller must release with xmlFree. It
    // joins the text of all nested nodes and expands entity references, which is why
    // DeclaresEntities has to run before the first call.
    xmlChar* content = xmlNodeGetContent(n);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Skips the text nodes that the white space between tags produces, as well as comments.
QList<xmlNode*> ElementChildren(const xmlNode* n) {
    QList<xmlNode*> out;
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out << c;
    return out;
}

// Freeing the result releases the node set but not the nodes, which belong to the document; the
// pointers returned are good as long as the document lives. A path that matches nothing gives an
// empty list.
QList<xmlNode*> Select(xmlXPathContext* ctx, const char* path) {
    std::unique_ptr<xmlXPathObject, XPathObjectDeleter> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), ctx));
    QList<xmlNode*> out;
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) out << result->nodesetval->nodeTab[i];
    return out;
}

// An entity declared in the document itself could expand beyond any size when its text is read
// (the "billion laughs"); USEBIO files declare none, so such a document is refused.
bool DeclaresEntities(const xmlDoc* doc) {
    // Only the declarations inside the document are looked at; entities that the external DTD
    // declares are kept in another subset and do not count.
    const xmlDtd* dtd = doc->intSubset;
    return dtd && (dtd->entities || dtd->pentities);
}

class NumberReader {
public:
    explicit NumberReader(const UsebioBadNumber& bad) : bad_(bad) {}
    float Float(const xmlNode* n) const {
        const QString text = Text(n).trimmed();
        // An empty element is a plain 0 and is not reported; only text that does not convert
        // reaches the callback, which may be unset.
        if (text.isEmpty()) return 0;
        bool ok = false;
        const float v = text.toFloat(&ok);
        if (!ok && bad_) bad_(Name(n), text);
        return ok ? v : 0;
    }
    int Integer(const xmlNode* n) const {
        const QString text = Text(n).trimmed();
        if (text.isEmpty()) return 0;
        bool ok = false;
        // Read as a double so that "7.0" is accepted; 12.6 becomes 13. Values beyond 32767 either
        // way are reported and give 0.
        const double v = text.toDouble(&ok);
        if (!ok || std::abs(v) > 32767) {
            if (bad_) bad_(Name(n), text);
            return 0;
        }
        return int(std::lround(v));
    }

private:
    // Held by reference, so the callback has to outlive the reader.
    const UsebioBadNumber& bad_;
};

void ReadNames(xmlXPathContext* ctx, UsebioEvent& e) {
    // The set answers whether a name is known, while the list keeps the order of first appearance.
    // All robots share one entry, as UsebioPlayerName gives them the same name.
    QSet<QString> listed(e.Names.begin(), e.Names.end());
    for (xmlNode* pair : Select(ctx, "//PARTICIPANTS//PAIR"))
        for (xmlNode* player : ElementChildren(pair)) {
            if (Name(player) != "PLAYER") continue;
            for (xmlNode* first : ElementChildren(player)) {
                if (Name(first) != "PLAYER_NAME") continue;
                const QString name = UsebioPlayerName(Text(first));
                if (!listed.contains(name)) {
                    listed.insert(name);
                    e.Names << name;
                }
                // Only the first PLAYER_NAME of a player counts.
                break;
            }
        }
}

void ReadBoards(xmlXPathContext* ctx, const NumberReader& number, UsebioEvent& e) {
    // The set sorts and drops repeats: boards 3, 1, 3 come out as 1, 3.
    std::set<int> boards(e.Boards.begin(), e.Boards.end());
    // The order of a board's children matters: its number and its IMPS apply to the traveller
    // lines that come after them.
    int boardNo = 0;
    float imps = 0;  // kept from board to board: a board without IMPS takes the last one
    for (xmlNode* board : Select(ctx, "//BOARD"))
        for (xmlNode* child : ElementChildren(board)) {
            const QString name = Name(child);
            if (name == "BOARD_NUMBER") {
                boardNo = number.Integer(child);
                // A number outside 1..999 is left out of the board list, though its traveller
                // lines are still stored with it.
                if (boardNo >= 1 && boardNo <= 999) boards.insert(boardNo);
            } else if (name == "IMPS") {
                imps = number.Float(child);
            } else if (name == "TRAVELLER_LINE") {
                TravellerRecord r;
                r.BoardNo = boardNo;
                QString lin;
                for (xmlNode* item : ElementChildren(child)) {
                    const QString field = Name(item);
                    // The IMPs are kept from North-South's view: 5 with "NS" gives 5, and with any
                    // other text -5. A line without this element keeps the record's initial value.
                    if (field == "DIRECTION")
                        r.IMPs = (Text(item) == "NS" ? 1 : -1) * imps;
                    else if (field == "LIN_DATA") {
                        lin = Text(item);
                        ReadLinData(lin);
                    } else if (field == "TRICKS")
                        r.Tricks = Text(item);
                    else if (field == "SCORE")
                        r.Score = Text(item);
                    else if (field == "LEAD")
                        r.Lead = Text(item);
                    else if (field == "NS_MATCH_POINTS" || field == "NS_CROSS_IMP_POINTS")
                        r.NSPoints = number.Float(item);
                    else if (field == "EW_MATCH_POINTS" || field == "EW_CROSS_IMP_POINTS")
                        r.EWPoints = number.Float(item);
                }
                // Both lists grow together, even when the line had no LIN_DATA and lin is empty,
                // so the same index always means the same table.
                e.LinLines << lin;
                e.Travellers << r;
            }
        }
    // The boards are built in ascending order, the lowest first.
    e.Boards = QList<int>(boards.begin(), boards.end());
    e.FirstImported = e.Boards.isEmpty() ? 0 : e.Boards.front();
    e.LastImported = e.Boards.isEmpty() ? 0 : e.Boards.back();
}

}  // namespace

UsebioCheck CheckXmlText(const QByteArray& bytes) {
    UsebioCheck check;
    // Lowering the case of bytes keeps their number, so a position found in this copy is also
    // valid in the original.
    const QByteArray lower = bytes.toLower();
    if (!lower.contains("<lin_data>")) return check;
    check.hasLin = true;
    const qsizetype at = lower.indexOf("<!doctype usebio");
    if (at < 0) return check;
    const qsizetype end = bytes.indexOf('>', at);
    if (end < 0) return check;
    const QByteArray declaration = bytes.mid(at, end - at + 1);
    if (!declaration.toLower().contains(QByteArray(FederationDtdFragment).toLower())) return check;
    check.rewrite = true;
    check.copy = bytes;
    // The declaration is cut from the original bytes, so its exact spelling is found again here
    // whatever its case.
    check.copy.replace(declaration, QByteArray("<!DOCTYPE USEBIO SYSTEM \"") +
                                        ReplacementDtdAddress + "\">");
    check.copy += "\r\n";
    return check;
}

QString UsebioPlayerName(const QString& text) {
    const QString name = text.trimmed();
    // Only the first 12 characters are compared, so a name with more text behind them also becomes
    // "Robot".
    return name.left(12).toLower() == "advanced bbo" ? QString("Robot") : name;
}

void GetAbbreviations(UsebioEvent& e) {
    auto abbreviation = [](const QString& method) {
        if (method == "MATCH_POINTS") return QString("MP");
        if (method == "IMPS") return QString("IMP");
        return method;
    };
    e.BoardScoringAbb = abbreviation(e.BoardScoringMethod);
    if (!e.IsTeams) return;
    // For teams the method found so far is the match's own, and it must be saved before the
    // pairwise one replaces it. "IMPS" with pairwise "CROSS_IMPS" ends as team scoring
    // "IMPS"/"IMP" and board scoring "CROSS_IMPS"/"XIMP". The function is therefore meant to run
    // once per event.
    e.TeamScoringMethod = e.BoardScoringMethod;
    e.TeamScoringAbb = e.TeamScoringMethod == "IMPS" ? QString("IMP") : e.TeamScoringMethod;
    e.BoardScoringMethod = e.PairwiseScoring;
    e.BoardScoringAbb = e.PairwiseScoring == "CROSS_IMPS"    ? QString("XIMP")
                        : e.PairwiseScoring == "BUTLER_IMPS" ? QString("BIMP")
                                                             : e.PairwiseScoring;
}

UsebioRead ReadUsebio(const QByteArray& xml, const QByteArray& dtd,
                      const UsebioBadNumber& badNumber) {
    UsebioRead read;
    QByteArray dtdText = dtd;  // libxml2 reads it as a C string
    LoaderState state{&dtdText, {}};
    // state is a local variable, so the pointer is cleared again as soon as the parse is over.
    currentLoader = &state;
    // The loader is a process-wide setting; the earlier one is put back before any return so that
    // other users of libxml2 keep theirs.
    const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(LocalEntityLoader);
    // DTDLOAD makes the parser ask the loader for the DTD, and NONET bars network access. Entity
    // references are not substituted while parsing, so the check below comes early enough.
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "usebio.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_NOERROR |
                          XML_PARSE_NOWARNING));
    xmlSetExternalEntityLoader(previous);
    currentLoader = nullptr;
    read.warning = state.warning;
    if (!doc || DeclaresEntities(doc.get())) {
        read.stop = UsebioStop::LoadFailed;
        return read;
    }

    // Declared after doc so that it is destroyed before the document it refers to.
    std::unique_ptr<xmlXPathContext, XPathContextDeleter> ctx(xmlXPathNewContext(doc.get()));
    const QList<xmlNode*> club = Select(ctx.get(), "//CLUB");
    const QList<xmlNode*> event = Select(ctx.get(), "//EVENT");
    // An element that is there but has no content counts as missing.
    if (club.isEmpty() || !club[0]->children || event.isEmpty() || !event[0]->children) {
        read.stop = UsebioStop::UnexpectedFormat;
        return read;
    }
    xmlNode* ev = event[0];
    UsebioEvent& e = read.event;
    for (xmlAttr* a = ev->properties; a; a = a->next) {
        if (QString::fromUtf8(reinterpret_cast<const char*>(a->name)) != "EVENT_TYPE") continue;
        // An attribute can be read through Text because xmlNodeGetContent accepts attribute nodes
        // too. Only the first five letters decide, so longer types that begin with "TEAMS" are
        // teams events.
        if (Text(reinterpret_cast<xmlNode*>(a)).left(5) == "TEAMS") {
            e.IsMatchPoints = false;
            e.IsTeams = true;
            e.BoardScoringMethod = "IMPS";
            e.BoardScoringAbb = "IMP";
        } else {
            e.IsTeams = false;
            e.BoardScoringMethod = "MATCH_POINTS";
            e.BoardScoringAbb = "MP";
        }
    }
    const NumberReader number(badNumber);
    bool passDone = false;
    for (xmlNode* child : ElementChildren(ev)) {
        const QString name = Name(child);
        if (name == "SECTION_COUNT" || name == "SESSION_COUNT") {
            // An absent, empty or unreadable count passes as a single section or session.
            if (number.Float(child) > 1) {
                read.stop = name == "SECTION_COUNT" ? UsebioStop::ManySections : UsebioStop::ManySessions;
                return read;
            }
        } else if (name == "BOARD_SCORING_METHOD" || name == "SCORING_METHOD") {
            // Replaces the method assumed from EVENT_TYPE; when both elements occur, the later one
            // stands.
            e.BoardScoringMethod = Text(child);
            if (e.BoardScoringMethod == "MATCH_POINTS") e.IsMatchPoints = true;
        } else if (name == "PAIRWISE_SCORING_METHOD") {
            e.PairwiseScoring = Text(child);
        } else if ((name == "SESSION" || name == "PARTICIPANTS") && !passDone) {
            // The pass reads the whole document; a second one would list every line twice.
            passDone = true;
            ReadNames(ctx.get(), e);
            ReadBoards(ctx.get(), number, e);
        }
    }
    // Runs after the loop because PAIRWISE_SCORING_METHOD may follow the scoring method among the
    // children.
    GetAbbreviations(e);
    // Whatever the event type said first, the boards' own scoring decides, as it does when the
    // results file is read back.
    e.IsMatchPoints = e.BoardScoringMethod == "MATCH_POINTS";
    return read;
}

}  // namespace brinvale
