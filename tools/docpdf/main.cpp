// Renders a Markdown document to an A4 PDF with Qt's own text engine and PDF writer, so the help
// documents need nothing beyond Qt at build time.
//   docpdf <input.md> <output.pdf> <title>
// Pictures named in the document are read from the folder of the input file.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include <cmath>
#include <cstdio>

namespace {

// The page in the document's units (pixels at 96 dpi).
constexpr double kPxPerMm = 96 / 25.4;
constexpr double kPageWidth = 210 * kPxPerMm;
constexpr double kPageHeight = 297 * kPxPerMm;
constexpr double kSideMargin = 20 * kPxPerMm;
constexpr double kTopMargin = 18 * kPxPerMm;
constexpr double kBottomMargin = 22 * kPxPerMm;  // the page number stands in it
constexpr double kTextWidth = kPageWidth - 2 * kSideMargin;

int fail(const QString& text) {
    std::fprintf(stderr, "docpdf: %s\n", qPrintable(text));
    return 1;
}

// Markdown gives headings their level only; give them the sizes and spacing of a printed guide.
void StyleBlocks(QTextDocument& doc) {
    static const double headingPt[] = {0, 20, 15, 12.5, 11, 10, 10};
    QTextCursor cursor(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        cursor.setPosition(b.position());
        QTextBlockFormat bf = b.blockFormat();
        const int level = bf.headingLevel();
        if (level > 0 && level <= 6) {
            bf.setTopMargin(level == 1 ? 0 : 14);
            bf.setBottomMargin(6);
            cursor.setBlockFormat(bf);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat cf;
            cf.setFontPointSize(headingPt[level]);
            cf.setFontWeight(QFont::Bold);
            cf.setForeground(QColor(0x1f, 0x3a, 0x5f));
            cursor.mergeCharFormat(cf);
        } else if (!b.textList()) {
            bf.setBottomMargin(5);
            cursor.setBlockFormat(bf);
        }
    }
}

// Tables come without rules or padding from Markdown; give them thin rules so they read as
// tables on paper, and repeat the heading row on each page a table runs over.
void StyleTables(QTextDocument& doc) {
    const int kStyled = QTextFormat::UserProperty;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        if (QTextTable* t = c.currentTable()) {
            QTextTableFormat tf = t->format();
            if (tf.hasProperty(kStyled)) continue;  // met again at its next cell
            tf.setProperty(kStyled, true);
            tf.setBorder(1);
            tf.setBorderBrush(QColor(0x90, 0x90, 0x90));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            tf.setBorderCollapse(true);
            tf.setCellPadding(3);
            tf.setCellSpacing(0);
            tf.setHeaderRowCount(1);
            tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            t->setFormat(tf);
        }
    }
}

// Puts each picture into the document and scales screenshots down to the text width, keeping
// their proportions.
bool AddImages(QTextDocument& doc, const QDir& folder) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            QTextImageFormat img = f.charFormat().toImageFormat();
            const QImage picture(folder.filePath(img.name()));
            if (picture.isNull()) {
                fail("cannot read the picture " + folder.filePath(img.name()));
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(img.name()), picture);
            if (picture.width() <= kTextWidth) continue;
            img.setWidth(kTextWidth);
            img.setHeight(kTextWidth * picture.height() / picture.width());
            QTextCursor c(&doc);
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(img);
        }
    }
    return true;
}

// A heading never stands alone at the foot of a page: one with less than a few lines of room
// below it, or whose next block (a table, say) went on to the next page, starts the next page.
void KeepHeadingsWithText(QTextDocument& doc) {
    constexpr double kRoomBelow = 60;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const auto pageOf = [&](const QTextBlock& b) {
        return std::floor(layout->blockBoundingRect(b).top() / kPageHeight);
    };
    // The layout does not always follow format changes by itself: lay it all out again.
    const auto relayout = [&] {
        doc.markContentsDirty(0, doc.characterCount());
        doc.size();
    };
    relayout();
    QTextCursor cursor(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0) continue;
        const QRectF r = layout->blockBoundingRect(b);
        const double page = pageOf(b);
        const double textEnd = (page + 1) * kPageHeight - kBottomMargin;
        // A table's heading row may stay behind when its first row moves on: look at that row.
        QTextBlock next = b.next();
        if (QTextTable* t = QTextCursor(next).currentTable(); t && t->rows() > 1)
            next = t->cellAt(1, 0).firstCursorPosition().block();
        const bool nextMoved = next.isValid() && pageOf(next) > page;
        if (textEnd - r.bottom() >= kRoomBelow && !nextMoved) continue;
        QTextBlockFormat bf = b.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(bf);
        relayout();
    }
}

void Print(QTextDocument& doc, QPdfWriter& writer) {
    QPainter p(&writer);
    const double scale = writer.width() / kPageWidth;
    // Drawn in the document's units like the text: a pixel size, 9 points at 96 dpi.
    QFont numberFont = doc.defaultFont();
    numberFont.setPixelSize(12);
    // size() finishes the layout, which pageCount() alone may not have done.
    const int pages = int(std::ceil(doc.size().height() / kPageHeight));
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        p.save();
        p.scale(scale, scale);
        const QRectF view(0, page * kPageHeight, kPageWidth, kPageHeight);
        p.translate(0, -view.top());
        p.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, context);
        p.restore();

        p.save();
        p.scale(scale, scale);
        p.setFont(numberFont);
        p.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF foot(kSideMargin, kPageHeight - kBottomMargin + 8 * kPxPerMm, kTextWidth,
                          6 * kPxPerMm);
        p.drawText(foot, Qt::AlignHCenter | Qt::AlignTop, QString::number(page + 1));
        p.restore();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A build has no session: Qt's note that it has no runtime folder is no news there.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("QStandardPaths: XDG_RUNTIME_DIR"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) return fail("usage: docpdf <input.md> <output.pdf> <title>");
    const QString input = args[1], output = args[2], title = args[3];

    QFile in(input);
    if (!in.open(QIODevice::ReadOnly)) return fail("cannot read " + input);
    const QString markdown = QString::fromUtf8(in.readAll());

    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 10));  // it holds the suit symbols
    doc.setMetaInformation(QTextDocument::DocumentTitle, title);
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    StyleBlocks(doc);
    StyleTables(doc);
    if (!AddImages(doc, QFileInfo(input).absoluteDir())) return 1;

    // The root frame's margins are the margins of every page.
    doc.setPageSize(QSizeF(kPageWidth, kPageHeight));
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setLeftMargin(kSideMargin);
    root.setRightMargin(kSideMargin);
    root.setTopMargin(kTopMargin);
    root.setBottomMargin(kBottomMargin);
    doc.rootFrame()->setFrameFormat(root);
    KeepHeadingsWithText(doc);

    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) return fail("cannot write " + output);
    {
        QPdfWriter writer(&out);
        writer.setTitle(title);
        writer.setCreator("Brinvale");
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        Print(doc, writer);
    }
    if (!out.commit()) return fail("cannot write " + output);
    return 0;
}
