<blockquote> — цитата абзацем

Длинная цитата отдельным блоком. Атрибут cite — адрес источника.
  <blockquote cite="https://example.ru/interview">
    <p>Текст цитаты.</p>
  </blockquote>
Короткие цитаты внутри строки — <q>.
