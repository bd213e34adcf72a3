/*
 * Builds one HTML page as bytes: a fixed head with a style and a script, then sections of 20 table
 * rows each, repeated until the size reaches targetBytes, then the closing tags. Row words and
 * prices come from a small generator whose seed starts the same on every call, so equal sizes give
 * equal output.
 */
#pragma once

#include <QByteArray>

// A large, realistic hand-written page: tables, links, inline styles and scripts, Russian
// text, CR LF line breaks. The same bytes for the same size, so runs compare.
inline QByteArray GenerateBenchPage(qsizetype targetBytes)
{
    QByteArray out;
    // The loop checks the size only before each whole section, so the result ends past
    // targetBytes; the extra room is for that overshoot and the tail.
    out.reserve(targetBytes + 4096);
    out += "<!DOCTYPE html>\r\n<html lang=\"ru\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
           "<title>Каталог товаров</title>\r\n<style>\r\nbody { font: 14px sans-serif; }\r\n"
           "td.price { text-align: right; color: #336699; }\r\n</style>\r\n"
           "<script>\r\nfunction show(id) { document.getElementById(id).style.display = "
           "'block'; }\r\n</script>\r\n</head>\r\n<body>\r\n";
    unsigned seed = 12345;
    // Linear congruential step; the shift and mask give 15 bits, 0 to 32767.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    static const char *const words[] = {"товар",  "цена",    "склад", "доставка", "Москва",
                                        "скидка", "новинка", "обзор", "article",  "price"};
    int row = 0;
    // The size test runs between sections only, so each section is written whole.
    while (out.size() < targetBytes) {
        out += "<h2 id=\"s" + QByteArray::number(row) + "\">Раздел " + QByteArray::number(row) +
               "</h2>\r\n<table class=\"list\" border=\"1\">\r\n";
        // row keeps counting across sections, so ids stay unique: the first section is "s0" with
        // item0 to item19, the second "s20".
        for (int r = 0; r < 20; ++r, ++row) {
            out += "<tr><td><a href=\"item" + QByteArray::number(row) + ".html\">";
            for (int w = 0; w < 4; ++w) {
                out += words[next() % 10];
                out += ' ';
            }
            out += "</a></td><td class=\"price\" style=\"font-weight: bold\">" +
                   QByteArray::number(next() % 10000) + " руб.</td><td onclick=\"show('d" +
                   QByteArray::number(row) + "')\">подробнее</td></tr>\r\n";
        }
        out += "</table>\r\n<p>Все цены указаны с учётом НДС. <a "
               "href=\"mailto:shop@example.ru\">Напишите нам</a>.</p>\r\n";
    }
    out += "</body>\r\n</html>\r\n";
    return out;
}
