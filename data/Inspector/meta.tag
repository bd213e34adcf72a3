<meta> — сведения о странице

Одиночный тег в <head>. Частые формы:
  <meta charset="utf-8">
      кодировка страницы (должна совпадать с кодировкой файла);
  <meta name="viewport" content="width=device-width, initial-scale=1">
      правильный масштаб на телефонах;
  <meta name="description" content="...">
      описание для поисковиков (160 знаков);
  <meta name="robots" content="noindex">
      запрет индексации;
  <meta http-equiv="refresh" content="5; url=page.html">
      переход на другую страницу через 5 секунд.

Атрибуты: charset, name, content, http-equiv.
