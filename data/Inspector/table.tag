<table> — таблица

Для табличных данных, а не для вёрстки колонок.
Строение: <caption> подпись, <thead> шапка, <tbody> тело, <tfoot> итоги,
строки <tr>, ячейки шапки <th>, ячейки данных <td>.
  <table>
    <caption>Цены</caption>
    <thead><tr><th scope="col">Товар</th><th scope="col">Цена</th></tr></thead>
    <tbody><tr><td>Стол</td><td>3 000 ₽</td></tr></tbody>
  </table>
Рамки, отступы и ширина задаются стилями (border-collapse, padding);
атрибуты border, cellpadding, cellspacing, width устарели.
Совет: Scrivlet строит таблицу сам — «Вставка», «Таблица...».
