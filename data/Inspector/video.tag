<video> — видео

Атрибуты: src, controls, autoplay, loop, muted, playsinline,
poster (картинка до запуска), width, height, preload.
  <video controls width="640" poster="cover.jpg">
    <source src="film.webm" type="video/webm">
    <source src="film.mp4" type="video/mp4">
    <track kind="subtitles" src="film.ru.vtt" srclang="ru" label="Русский">
  </video>
Совет: autoplay работает только вместе с muted.
