#pragma once

#include <QByteArray>

class QPagedPaintDevice;
namespace dialmap {
class DialBook;
}

// Lays the address book out on PRINTER (a printer or a PDF writer): a heading and one table per
// list (number, name, fax number, mode, destinations), the column titles repeated on every page,
// each list on a page of its own.
void PrintBook(const dialmap::DialBook& book, QPagedPaintDevice& printer);

// The same as the bytes of an A4 PDF file.
QByteArray BookPdf(const dialmap::DialBook& book);
