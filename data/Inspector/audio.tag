<audio> — звук

Атрибуты: src, controls (показать кнопки), autoplay, loop, muted,
preload (none, metadata, auto).
  <audio controls>
    <source src="song.ogg" type="audio/ogg">
    <source src="song.mp3" type="audio/mpeg">
    Ваш браузер не проигрывает звук.
  </audio>
Совет: браузеры не запускают звук сами без действия пользователя.
