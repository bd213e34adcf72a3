<input> — поле ввода

Одиночный тег; вид задаёт атрибут type:
  text, password, email, tel, url, number, range, date, time,
  datetime-local, month, week, color, search, checkbox, radio, file,
  hidden, submit, reset, button, image.

Частые атрибуты:
  name         имя, под которым значение уйдёт на сервер;
  value        начальное значение;
  placeholder  подсказка в пустом поле (не заменяет <label>);
  required     обязательное поле;
  min, max, step       границы чисел и дат;
  minlength, maxlength, pattern  проверки текста;
  checked      флажок или переключатель отмечен;
  disabled, readonly, autofocus, multiple;
  autocomplete подсказка браузеру для автозаполнения (email, tel,
               new-password...);
  inputmode    какую клавиатуру показать на телефоне.

  <input type="email" name="email" autocomplete="email" required>
