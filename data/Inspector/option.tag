<option> — пункт списка

Стоит в <select> или <datalist>. Атрибуты: value (что уйдёт на сервер),
selected (выбран заранее), disabled, label.
