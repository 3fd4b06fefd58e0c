/*
 * Turns the address book into one HTML document and lets QTextDocument break it into pages.
 * BookHtml builds the text from the lists of PrintedBook, PrintBook prints it on whatever paged
 * device it is given, and BookPdf calls PrintBook with a PDF writer over a memory buffer. Paper
 * and PDF therefore share one layout.
 */
#include "gui/views/check/BookPrinter.h"

#include "core/book/BookPrint.h"
#include "core/book/DialBook.h"
#include "core/platform/CodePage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace dialmap;

namespace {

// The texts of this file, in the translation context "BookPrinter" (lupdate reads X::tr).
struct BookPrinterText {
    Q_DECLARE_TR_FUNCTIONS(BookPrinter)
};

// The text is escaped, so a name such as A<B is printed as it stands and not read as markup. Both
// values go in with one arg call, so a %1 inside a name is not replaced.
QString Cell(const std::string& bytes, const char* tag = "td") {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), ToUnicode(bytes).toHtmlEscaped());
}

QString BookHtml(const DialBook& book) {
    QString html = QStringLiteral("<html><body>");
    bool first = true;
    for (const PrintedList& list : PrintedBook(book)) {
        const QString title = list.kind == PrintedListKind::Abbr
                                  ? BookPrinterText::tr("Abbreviated Dial")
                                  : BookPrinterText::tr("Dial");
        // Only the lists after the first ask for a page break, because the first one already
        // starts on a new page.
        html += QStringLiteral("<h3%1>%2</h3>")
                    .arg(first ? QString() : QStringLiteral(" style=\"page-break-before: always\""),
                         title.toHtmlEscaped());
        first = false;
        // The titles stand in a thead because QTextDocument repeats those rows when a table runs
        // over several pages.
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                               "width=\"100%\"><thead><tr>");
        for (const QString& header :
             {BookPrinterText::tr("No."), BookPrinterText::tr("Name"),
              BookPrinterText::tr("Fax Number"), BookPrinterText::tr("Mode"),
              BookPrinterText::tr("Destinations")})
            html += QStringLiteral("<th>%1</th>").arg(header.toHtmlEscaped());
        html += QStringLiteral("</tr></thead>");
        for (const auto& row : list.rows) {
            html += QStringLiteral("<tr>");
            for (const std::string& cell : row)
                html += Cell(cell);
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

void PrintBook(const DialBook& book, QPagedPaintDevice& printer) {
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setHtml(BookHtml(book));
    document.print(&printer);
}

QByteArray BookPdf(const DialBook& book) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is finished and gone before the bytes are
        // returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(BookPrinterText::tr("Address Book"));
        writer.setCreator(QStringLiteral("Dialmap"));
        PrintBook(book, writer);
    }
    return bytes;
}
