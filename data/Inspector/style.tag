<style> — таблица стилей внутри страницы

Правила CSS прямо в документе, обычно в <head>:
  <style>
    body { font-family: sans-serif; margin: 0 auto; max-width: 50em; }
    h1   { color: #336699; }
  </style>

Атрибут media ограничивает правила устройством: <style media="print">.
Совет: общие для многих страниц стили выносите в отдельный файл
и подключайте через <link rel="stylesheet">.
