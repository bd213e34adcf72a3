<link> — связь с внешним ресурсом

Одиночный тег в <head>. Чаще всего подключает таблицу стилей:
  <link rel="stylesheet" href="style.css">
а также значок сайта, канонический адрес, RSS-ленту:
  <link rel="icon" href="favicon.ico">
  <link rel="canonical" href="https://example.ru/page">
  <link rel="alternate" type="application/rss+xml" href="rss.xml">

Атрибуты:
  rel    вид связи (stylesheet, icon, preload, canonical, alternate);
  href   адрес ресурса;
  media  для каких устройств (print, screen, (max-width: 600px));
  type   тип содержимого.
