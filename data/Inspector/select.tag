<select> — выпадающий список

Пункты — <option>, группы пунктов — <optgroup>.
Атрибуты: name, multiple (выбор нескольких), size (видимых строк),
required, disabled.
  <select name="city">
    <option value="">— выберите —</option>
    <option value="msk">Москва</option>
    <option value="spb" selected>Санкт-Петербург</option>
  </select>
