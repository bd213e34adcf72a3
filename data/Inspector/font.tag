<font> — шрифт, размер и цвет (устаревший тег)

Исключён из HTML. Атрибуты face, size, color заменяются стилями:
  <span style="font-family: Georgia, serif; font-size: 1.2em; color: #c00">...</span>
Лучше завести класс в таблице стилей и ставить его на нужные элементы.
