<iframe> — страница в странице

Встраивает другой документ: карту, видео, форму.
Атрибуты:
  src, title (обязательно для доступности), width, height;
  loading="lazy"  грузить по мере прокрутки;
  sandbox         ограничить встроенную страницу (без значений —
                  запрещено всё, allow-scripts разрешает сценарии);
  allowfullscreen, referrerpolicy.
  <iframe src="https://example.ru/map" title="Схема проезда" width="600" height="400" loading="lazy"></iframe>
