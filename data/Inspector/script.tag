<script> — сценарий JavaScript

Внешний файл:
  <script src="app.js" defer></script>
Код в странице:
  <script>
    document.title = 'Привет';
  </script>

Атрибуты:
  src        адрес файла сценария;
  defer      выполнить после разбора страницы, по порядку;
  async      выполнить сразу по загрузке, без порядка;
  type="module"  модуль ES (import/export, выполняется как defer);
  integrity, crossorigin  проверка файла с чужого сервера.

Совет: без defer сценарий в <head> задерживает показ страницы.
