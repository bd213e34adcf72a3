<a> — ссылка

Атрибуты:
  href      адрес: другая страница, якорь (#раздел), почта (mailto:),
            телефон (tel:);
  target    где открыть: _blank — в новой вкладке, _self — в той же;
  rel       вид связи: noopener (обязательно вместе с _blank на чужие
            сайты), nofollow (не передавать вес поисковикам);
  download  скачать файл, а не открыть;
  hreflang, type  язык и тип документа по ссылке.

Примеры:
  <a href="price.html">Цены</a>
  <a href="#contacts">Контакты</a>
  <a href="https://example.ru" target="_blank" rel="noopener">Сайт</a>
  <a href="mailto:info@example.ru">Написать письмо</a>

Якорь: <h2 id="contacts">Контакты</h2> (атрибут name у <a> устарел).
