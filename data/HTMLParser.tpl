Шаблоны кода, вставляются по Ctrl+J. Запись: строка [имя | описание], за ней текст шаблона
до следующей строки, которая начинается с «[». Одиночный знак | в тексте отмечает место
курсора после вставки (только первый такой знак; || остаётся как написано).
[html | Страница HTML]
<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Новая страница</title>
</head>
<body>
|
</body>
</html>
[html1251 | Страница HTML в кодировке Windows-1251]
<!DOCTYPE html>
<html lang="ru">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Новая страница</title>
</head>
<body>
|
</body>
</html>
[meta | Кодировка страницы UTF-8]
<meta charset="utf-8">
[meta1251 | Кодировка страницы Windows-1251]
<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
[metadesc | Описание и ключевые слова]
<meta name="description" content="Краткое описание страницы">
<meta name="keywords" content="ключевое слово, ещё одно">
[viewport | Масштаб на телефонах]
<meta name="viewport" content="width=device-width, initial-scale=1">
[tbl | Таблица]
<table border="1" cellpadding="4" cellspacing="0">
<caption>Заголовок таблицы</caption>
<tr>
  <th>Столбец 1</th>
  <th>Столбец 2</th>
</tr>
<tr>
  <td>Ячейка</td>
  <td>Ячейка</td>
</tr>
</table>
[tr | Строка таблицы]
<tr>
  <td>|</td>
  <td></td>
</tr>
[ul | Маркированный список]
<ul>
  <li>Первый пункт</li>
  <li>Второй пункт</li>
  <li>Третий пункт</li>
</ul>
[ol | Нумерованный список]
<ol>
  <li>Первый пункт</li>
  <li>Второй пункт</li>
  <li>Третий пункт</li>
</ol>
[dl | Список определений]
<dl>
  <dt>Термин</dt>
  <dd>Определение</dd>
</dl>
[form | Форма]
<form action="" method="post">
  <p><label for="name">Имя:</label>
  <input type="text" id="name" name="name"></p>
  <p><label for="email">Электронная почта:</label>
  <input type="email" id="email" name="email"></p>
  <p><label for="message">Сообщение:</label><br>
  <textarea id="message" name="message" rows="5" cols="40"></textarea></p>
  <p><input type="submit" value="Отправить"></p>
</form>
[select | Раскрывающийся список]
<select name="choice">
  <option value="1" selected>Первый вариант</option>
  <option value="2">Второй вариант</option>
  <option value="3">Третий вариант</option>
</select>
[check | Флажок]
<label><input type="checkbox" name="agree" value="1"> Согласен</label>
[radio | Переключатели]
<label><input type="radio" name="answer" value="yes" checked> Да</label>
<label><input type="radio" name="answer" value="no"> Нет</label>
[a | Ссылка]
<a href="|">Текст ссылки</a>
[anew | Ссылка в новом окне]
<a href="https://example.com/" target="_blank" rel="noopener">Текст ссылки</a>
[anchor | Закладка на странице]
<a id="section1"></a>
[mailto | Ссылка на электронную почту]
<a href="mailto:name@example.com">Написать письмо</a>
[img | Рисунок]
<img src="picture.jpg" alt="Описание рисунка" width="100" height="100">
[imglink | Рисунок-ссылка]
<a href="page.html"><img src="picture.jpg" alt="Описание рисунка" border="0"></a>
[script | Блок сценария]
<script>
|
</script>
[scriptsrc | Внешний сценарий]
<script src="script.js"></script>
[style | Блок стилей]
<style>
body {
  font-family: Arial, sans-serif;
  margin: 1em;
}
</style>
[css | Подключение таблицы стилей]
<link rel="stylesheet" href="style.css">
[comment | Комментарий]
<!-- | -->
[nbsp | Неразрывный пробел]
&nbsp;
[copy | Знак авторского права]
&copy; 2024 Имя автора
[html5 | Страница HTML5 с разделами]
<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Новая страница</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<header>
  <h1>Заголовок сайта</h1>
  <nav>
    <a href="index.html">Главная</a>
    <a href="about.html">О нас</a>
  </nav>
</header>
<main>
  <article>
    <h2>Заголовок статьи</h2>
    <p>|</p>
  </article>
</main>
<footer>
  <p>&copy; Имя автора</p>
</footer>
</body>
</html>
[og | Описание страницы для соцсетей]
<meta property="og:title" content="Заголовок страницы">
<meta property="og:description" content="Краткое описание страницы">
<meta property="og:image" content="https://example.com/picture.jpg">
<meta property="og:url" content="https://example.com/">
[favicon | Значок сайта]
<link rel="icon" href="favicon.ico">
[div | Блок с классом]
<div class="|">
</div>
[section | Раздел с заголовком]
<section>
  <h2>|</h2>
  <p></p>
</section>
[p | Абзац]
<p>|</p>
[h1 | Заголовок первого уровня]
<h1>|</h1>
[h2 | Заголовок второго уровня]
<h2>|</h2>
[button | Кнопка]
<button type="button">|</button>
[input | Поле ввода с подписью]
<label for="field">Подпись:</label>
<input type="text" id="field" name="field" value="">
[textarea | Многострочное поле]
<textarea name="text" rows="5" cols="40">|</textarea>
[figure | Рисунок с подписью]
<figure>
  <img src="picture.jpg" alt="Описание рисунка">
  <figcaption>|</figcaption>
</figure>
[video | Видео]
<video src="movie.mp4" width="640" height="360" controls>
  Ваш браузер не показывает видео.
</video>
[audio | Звук]
<audio src="sound.mp3" controls></audio>
[iframe | Встроенная страница]
<iframe src="page.html" width="600" height="400" title="Встроенная страница"></iframe>
[thead | Таблица с шапкой]
<table>
  <thead>
    <tr><th>Столбец 1</th><th>Столбец 2</th></tr>
  </thead>
  <tbody>
    <tr><td>|</td><td></td></tr>
  </tbody>
</table>
[onload | Сценарий после загрузки страницы]
<script>
document.addEventListener("DOMContentLoaded", function () {
  |
});
</script>
[func | Функция JavaScript]
function name() {
  |
}
[media | Правило для узких экранов]
@media (max-width: 600px) {
  |
}
