<form> — форма

Атрибуты:
  action   куда отправить данные;
  method   get (данные в адресе, для поиска) или post (в теле запроса);
  enctype  multipart/form-data — обязательно, если форма отправляет файлы;
  novalidate  не проверять поля перед отправкой;
  autocomplete  разрешить браузеру подставлять значения.
  <form action="/order" method="post">
    <label for="name">Имя</label>
    <input id="name" name="name" required>
    <button type="submit">Отправить</button>
  </form>
