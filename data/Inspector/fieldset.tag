<fieldset> — группа полей формы

Объединяет связанные поля рамкой; подпись группы — <legend>.
Атрибут disabled отключает сразу все поля группы.
  <fieldset>
    <legend>Доставка</legend>
    <label><input type="radio" name="d" value="1" checked> Курьер</label>
    <label><input type="radio" name="d" value="2"> Самовывоз</label>
  </fieldset>
