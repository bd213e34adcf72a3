<td> — ячейка данных таблицы

Атрибуты: colspan (сколько столбцов занять), rowspan (сколько строк),
headers. Выравнивание и ширина — стилями (text-align, vertical-align,
width); атрибуты align, valign, width, bgcolor устарели.
