Шаблоны кода, вставляются по Ctrl+J. Запись: строка [имя | описание], за ней текст шаблона
до следующей строки, которая начинается с «[». Одиночный знак | в тексте отмечает место
курсора после вставки (только первый такой знак; || остаётся как написано).
[sel | Выборка]
SELECT *
FROM table_name
[selw | Выборка с условием и сортировкой]
SELECT column1, column2
FROM table_name
WHERE column1 = 'значение'
ORDER BY column2
[join | Выборка из двух таблиц]
SELECT a.column1, b.column2
FROM table_a a
INNER JOIN table_b b ON b.a_id = a.id
WHERE a.column1 = 'значение'
[group | Выборка с группировкой]
SELECT column1, COUNT(*) AS total
FROM table_name
GROUP BY column1
HAVING COUNT(*) > 1
ORDER BY total DESC
[ins | Вставка строки]
INSERT INTO table_name (column1, column2)
VALUES ('значение1', 'значение2');
[upd | Изменение строк]
UPDATE table_name
SET column1 = 'значение'
WHERE id = 1;
[del | Удаление строк]
DELETE FROM table_name
WHERE id = 1;
[crt | Создание таблицы]
CREATE TABLE table_name (
  id INTEGER NOT NULL PRIMARY KEY,
  name VARCHAR(100) NOT NULL,
  created DATE
);
[alter | Добавление столбца]
ALTER TABLE table_name ADD column_name VARCHAR(100);
[idx | Создание индекса]
CREATE INDEX index_name ON table_name (column1);
[view | Создание представления]
CREATE VIEW view_name AS
SELECT column1, column2
FROM table_name
WHERE column1 = 'значение';
[drop | Удаление таблицы]
DROP TABLE table_name;
[tran | Транзакция]
BEGIN TRANSACTION;

COMMIT;
[case | Выражение CASE]
CASE
  WHEN condition THEN 'результат'
  ELSE 'иначе'
END
[comment | Комментарий]
/* | */
[proc | Процедура PL/SQL]
CREATE OR REPLACE PROCEDURE procedure_name (p_id IN NUMBER) IS
BEGIN
  |
END procedure_name;
/
[func | Функция PL/SQL]
CREATE OR REPLACE FUNCTION function_name (p_id IN NUMBER) RETURN VARCHAR2 IS
  v_result VARCHAR2(100);
BEGIN
  |
  RETURN v_result;
END function_name;
/
[block | Анонимный блок с обработкой исключений]
DECLARE
  v_count NUMBER;
BEGIN
  |
EXCEPTION
  WHEN NO_DATA_FOUND THEN
    NULL;
  WHEN OTHERS THEN
    RAISE;
END;
/
[cur | Цикл по курсору]
FOR rec IN (SELECT column1 FROM table_name) LOOP
  |
END LOOP;
[out | Вывод в консоль]
DBMS_OUTPUT.PUT_LINE(|);
