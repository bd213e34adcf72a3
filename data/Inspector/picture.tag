<picture> — картинка в нескольких вариантах

Браузер выбирает первый подходящий <source>, иначе показывает <img>.
  <picture>
    <source srcset="photo.avif" type="image/avif">
    <source srcset="photo.webp" type="image/webp">
    <img src="photo.jpg" alt="Фото" width="640" height="480">
  </picture>
