<textarea> — многострочное поле

Начальный текст пишется между тегами (атрибута value нет).
Атрибуты: name, rows, cols, placeholder, maxlength, wrap (hard —
отправить с переносами строк), required, readonly, disabled.
  <textarea name="message" rows="5" cols="40"></textarea>
